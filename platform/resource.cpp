// The resource calls over compiled modules, and the system's own cursors and
// icons.
#include "platform/resource.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <map>
#include <string_view>
#include <utility>

#include "platform/handle.h"

namespace platform {
namespace {

// ---- The system's pictures ------------------------------------------------

constexpr PaletteEntry kSystemPalette[] = {
    {'.', PixelKind::Transparent, 0},        {'#', PixelKind::Color, RGB(0, 0, 0)},
    {'o', PixelKind::Color, RGB(255, 255, 255)}, {'r', PixelKind::Color, RGB(255, 0, 0)},
    {'y', PixelKind::Color, RGB(255, 255, 0)},   {'b', PixelKind::Color, RGB(0, 0, 255)},
    {'~', PixelKind::Invert, 0},
};

// The rows run together with no separator, so the shape depends on the width passed to
// SystemPicture: these 204 characters at width 12 make 17 rows.
constexpr std::string_view kArrowPixels =
    "#..........."
    "##.........."
    "#o#........."
    "#oo#........"
    "#ooo#......."
    "#oooo#......"
    "#ooooo#....."
    "#oooooo#...."
    "#ooooooo#..."
    "#oooooooo#.."
    "#ooooo#####."
    "#oo#oo#....."
    "#o#.#oo#...."
    "##..#oo#...."
    "#....#oo#..."
    ".....#oo#..."
    "......##....";

constexpr std::string_view kIbeamPixels =
    "~~~.~~~"
    "...~..."
    "...~..."
    "...~..."
    "...~..."
    "...~..."
    "...~..."
    "...~..."
    "...~..."
    "...~..."
    "...~..."
    "~~~.~~~";

constexpr std::string_view kWaitPixels =
    "###########"
    "#ooooooooo#"
    ".#ooooooo#."
    "..#ooooo#.."
    "...#ooo#..."
    "....#o#...."
    "....#o#...."
    "...#ooo#..."
    "..#oo#oo#.."
    ".#oo###oo#."
    "#ooo###ooo#"
    "###########";

// The hot spot (5, 5) given in kSystemCursors falls on the one transparent pixel where the two
// lines would cross.
constexpr std::string_view kCrossPixels =
    ".....~....."
    ".....~....."
    ".....~....."
    ".....~....."
    ".....~....."
    "~~~~~.~~~~~"
    ".....~....."
    ".....~....."
    ".....~....."
    ".....~....."
    ".....~.....";

constexpr std::string_view kApplicationPixels =
    "################"
    "#bbbbbbbbbbbbbb#"
    "################"
    "#oooooooooooooo#"
    "#oooooooooooooo#"
    "#oooooooooooooo#"
    "#oooooooooooooo#"
    "#oooooooooooooo#"
    "#oooooooooooooo#"
    "#oooooooooooooo#"
    "#oooooooooooooo#"
    "################";

constexpr std::string_view kHandPixels =
    "....######......"
    "..##rrrrrr##...."
    ".#rrrrrrrrrr#..."
    "#rrrooooooorr#.."
    "#rrrooooooorr#.."
    "#rrrrrrrrrrrr#.."
    ".#rrrrrrrrrr#..."
    "..##rrrrrr##...."
    "....######......";

constexpr std::string_view kQuestionPixels =
    "...######..."
    "..##....##.."
    "..##....##.."
    "........##.."
    ".......##..."
    ".....##....."
    ".....##....."
    "............"
    ".....##....."
    ".....##.....";

constexpr std::string_view kExclamationPixels =
    "......#......"
    ".....#y#....."
    ".....#y#....."
    "....#y#y#...."
    "....#y#y#...."
    "...#yy#yy#..."
    "...#yy#yy#..."
    "..#yyyyyyy#.."
    "..#yyy#yyy#.."
    ".#yyyyyyyyy#."
    "#############";

constexpr std::string_view kAsteriskPixels =
    "...#####..."
    "..#bbbbb#.."
    ".#bbbobbb#."
    "#bbbbbbbbb#"
    "#bbbobbbbb#"
    "#bbbobbbbb#"
    "#bbbobbbbb#"
    ".#bbbbbbb#."
    "..#bbbbb#.."
    "...#####...";

// Takes the height from the pixel count, so 84 characters at width 7 give 12 rows. The text of the
// name stays empty, which makes the picture findable by number only. The palette and pixels are
// referred to, not copied, and so must have static storage.
constexpr PictureTemplate SystemPicture(WORD number, int width, std::string_view pixels,
                                        int hotX = 0, int hotY = 0) {
  return {{number, {}},
          width,
          static_cast<int>(pixels.size()) / width,
          hotX,
          hotY,
          kSystemPalette,
          pixels};
}

constexpr WORD NumberOf(uintptr_t value) { return static_cast<WORD>(value); }

// Handles are shared by the address of the picture, and GetCursorPicture hands that address out,
// so these arrays have to stay in place for the whole run.
constexpr std::array kSystemCursors = {
    SystemPicture(0xFF01, 12, kArrowPixels),
    SystemPicture(0xFF02, 7, kIbeamPixels, 3, 6),
    SystemPicture(0xFF03, 11, kWaitPixels, 5, 6),
    SystemPicture(0xFF04, 11, kCrossPixels, 5, 5),
};
constexpr std::array kSystemIcons = {
    SystemPicture(0xFE01, 16, kApplicationPixels), SystemPicture(0xFE02, 16, kHandPixels),
    SystemPicture(0xFE03, 12, kQuestionPixels),    SystemPicture(0xFE04, 13, kExclamationPixels),
    SystemPicture(0xFE05, 11, kAsteriskPixels),
};
// SystemPicture's division drops a remainder, so a row that lost a character would go unnoticed
// there. Here it stops the build: 83 characters at width 7 give height 11, and 7 * 11 is 77, not
// 83.
static_assert(std::all_of(kSystemCursors.begin(), kSystemCursors.end(), [](const auto& p) {
  return p.pixels.size() == static_cast<std::size_t>(p.width * p.height);
}));
static_assert(std::all_of(kSystemIcons.begin(), kSystemIcons.end(), [](const auto& p) {
  return p.pixels.size() == static_cast<std::size_t>(p.width * p.height);
}));

// ---- Handles ----------------------------------------------------------------

struct Instance {
  // Not owned: destroying the instance drops this pointer and leaves the module itself alone.
  const ResourceModule* module = nullptr;
};

// Something taken from a module; a null owner for the system's pictures.
template <class Item>
struct Taken {
  HINSTANCE owner;
  // Points into the module's own list or the system arrays, so the module must stay in place as
  // long as handles to its items are in use.
  const Item* item = nullptr;
};

// The owner and the item come first, in the same order as in Taken, because Share builds either
// type as Object{owner, item}; the count then starts at 0.
struct Loaded {
  HINSTANCE owner;
  const CustomResource* item = nullptr;
  // Loads not yet freed: LoadResource adds one, FreeResource takes one away.
  int count = 0;
};

// The handle already given out for an item of an owner, so that loading the
// same thing twice gives the same handle.
template <class Tag>
using ShareMap = std::map<std::pair<uint32_t, const void*>, Handle<Tag>>;

// Keeps a handle table and the map that finds a handle again by its item. The two must change
// together: a handle destroyed in the table alone would stay in the map, and Share would go on
// giving out the dead handle. Forget is the way to remove one.
template <class Object, class Tag>
struct SharedTable {
  HandleTable<Object, Tag> table;
  ShareMap<Tag> shared;

  template <class Item>
  Handle<Tag> Share(HINSTANCE owner, const Item* item) {
    // The owner is part of the key, so one item reached through two instances of the same module
    // gets two handles, and each goes away with its own instance.
    const auto key = std::make_pair(owner.value, static_cast<const void*>(item));
    if (auto it = shared.find(key); it != shared.end()) return it->second;
    const Handle<Tag> handle = table.Create(Object{owner, item});
    // A failed creation is not recorded, so a later call for the same item tries again.
    if (handle) shared.emplace(key, handle);
    return handle;
  }

  void Forget(Handle<Tag> handle) {
    const Object* object = table.Find(handle);
    if (object == nullptr) return;
    // The key is read from the object, so the map entry has to go before Destroy ends the object.
    shared.erase(std::make_pair(object->owner.value, static_cast<const void*>(object->item)));
    table.Destroy(handle);
  }

  void ForgetOwner(HINSTANCE owner) {
    for (Handle<Tag> handle : table.Handles()) {
      if (table.Find(handle)->owner == owner) Forget(handle);
    }
  }
};

// The state behind the calls below. An instance handle leads to a module, a name picks an item in
// it, and Share turns the item into a handle in the table of its kind. Custom resources take two
// steps: FindResource puts the item in found, and LoadResource puts the same item in loaded under
// a second handle with a count, so freeing the loaded one leaves the found one valid.
struct Registry {
  HandleTable<Instance, InstanceTag> instances;
  SharedTable<Taken<AcceleratorTable>, AcceleratorTag> accelerators;
  SharedTable<Taken<PictureTemplate>, IconTag> icons;
  SharedTable<Taken<PictureTemplate>, CursorTag> cursors;
  SharedTable<Taken<CustomResource>, ResourceTag> found;
  SharedTable<Loaded, GlobalTag> loaded;
};

Registry& R() {
  // Built on the first call, so it is ready even if another file's static initialiser loads
  // something.
  static Registry registry;
  return registry;
}

const ResourceModule* ModuleOf(HINSTANCE instance) {
  const Instance* found = R().instances.Find(instance);
  return found != nullptr ? found->module : nullptr;
}

// ---- Names ------------------------------------------------------------------

struct AskedName {
  // While false, Matches refuses every stored name, so a malformed request finds nothing.
  bool valid = false;
  WORD number = 0;  // 0: asked by text
  std::string_view text;
};

// Sorts a requested name into a number or a text. "#12" and "#012" ask for number 12; "#12a" and a
// lone "#" are ordinary texts; "#0" and "#70000" are out of range and match nothing, not even a
// stored text spelled that way.
AskedName Ask(const char* asked) {
  // Null must be caught before the next test, which would take it for the number 0, the mark of a
  // request by text.
  if (asked == nullptr) return {};
  // A small integer passed in place of a pointer has to be recognised before anything reads it as
  // a string.
  if (IS_INTRESOURCE(asked)) return {true, NumberOf(reinterpret_cast<uintptr_t>(asked)), {}};
  const std::string_view text(asked);
  if (text.size() > 1 && text[0] == '#' &&
      std::all_of(text.begin() + 1, text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    unsigned long value = 0;
    for (char c : text.substr(1)) {
      value = value * 10 + static_cast<unsigned long>(c - '0');
      // Checking after each digit keeps the value from overflowing however long the text is: it is
      // at most 65535 before a step and 655359 after it.
      if (value > 0xFFFF) return {};
    }
    if (value == 0) return {};
    return {true, static_cast<WORD>(value), {}};
  }
  return {!text.empty(), 0, text};
}

// Bytes outside a to z pass unchanged whatever the locale, so letters beyond ASCII must match
// exactly.
char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool SameText(std::string_view a, std::string_view b) {
  // The sizes are compared first because std::equal takes b's length from a and would otherwise
  // read past a shorter b.
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(),
                    [](char x, char y) { return AsciiUpper(x) == AsciiUpper(y); });
}

// A stored name counts as a text when its text is not empty, and its number is then ignored. A
// request by number therefore never finds a named item, nor a request by text a numbered one.
bool Matches(const ResourceName& stored, const AskedName& asked) {
  if (!asked.valid) return false;
  if (asked.number != 0) return stored.text.empty() && stored.number == asked.number;
  return !stored.text.empty() && SameText(stored.text, asked.text);
}

// Returns the address of the first match within the list itself. Share uses that address as its
// key, so a list of temporary copies would break the sharing of handles.
template <class Item>
const Item* FindNamed(std::span<const Item> items, const char* name) {
  const AskedName asked = Ask(name);
  for (const Item& item : items) {
    if (Matches(item.name, asked)) return &item;
  }
  return nullptr;
}

}  // namespace

// ---- Instances --------------------------------------------------------------

HINSTANCE CreateModuleInstance(const ResourceModule* module) {
  if (module == nullptr) return nullptr;
  return R().instances.Create(Instance{module});
}

// Ends the handles taken through this instance along with it, including loaded resources whose
// count is above zero. Returns 0 and changes nothing for a handle that is not in the table, such
// as one destroyed before.
BOOL DestroyModuleInstance(HINSTANCE instance) {
  Registry& r = R();
  if (r.instances.Find(instance) == nullptr) return 0;
  // System pictures are shared under a null owner, so these calls leave them alone.
  r.accelerators.ForgetOwner(instance);
  r.icons.ForgetOwner(instance);
  r.cursors.ForgetOwner(instance);
  r.found.ForgetOwner(instance);
  r.loaded.ForgetOwner(instance);
  r.instances.Destroy(instance);
  return 1;
}

const ResourceModule* GetInstanceModule(HINSTANCE instance) { return ModuleOf(instance); }

bool ResourceNameMatches(const ResourceName& stored, const char* asked) {
  return Matches(stored, Ask(asked));
}

// ---- Strings ----------------------------------------------------------------

int LoadString(HINSTANCE instance, UINT id, char* buffer, int bufferSize) {
  if (buffer == nullptr || bufferSize <= 0) return 0;
  // Emptied before the lookup, so the caller has a readable string even when the instance or the
  // id is unknown. The result 0 does not tell that case from an entry whose text is empty.
  buffer[0] = '\0';
  const ResourceModule* module = ModuleOf(instance);
  if (module == nullptr) return 0;
  for (const StringTableEntry& entry : module->strings) {
    if (entry.id != id) continue;
    // One byte is kept for the NUL: "Hello" into a buffer of 4 is cut to "Hel" and returns 3.
    const std::size_t length =
        std::min(entry.text.size(), static_cast<std::size_t>(bufferSize - 1));
    // An empty text may have a null data pointer, which memcpy must not be given even for zero
    // bytes.
    if (length > 0) std::memcpy(buffer, entry.text.data(), length);
    buffer[length] = '\0';
    return static_cast<int>(length);
  }
  return 0;
}

// ---- Accelerators, icons, cursors ---------------------------------------------

HACCEL LoadAccelerators(HINSTANCE instance, const char* name) {
  const ResourceModule* module = ModuleOf(instance);
  if (module == nullptr) return nullptr;
  const AcceleratorTable* table = FindNamed(module->acceleratorTables, name);
  // Loads of accelerators, icons and cursors are not counted: a repeated load gives the same
  // handle, which stays until the instance is destroyed.
  return table != nullptr ? R().accelerators.Share(instance, table) : nullptr;
}

const AcceleratorTable* FindAcceleratorTable(HACCEL accelerators) {
  const auto* taken = R().accelerators.table.Find(accelerators);
  return taken != nullptr ? taken->item : nullptr;
}

HICON LoadIcon(HINSTANCE instance, const char* name) {
  if (!instance) {
    // The span is spelled out because template deduction does not convert a std::array to the
    // std::span that FindNamed takes.
    const PictureTemplate* picture = FindNamed(std::span<const PictureTemplate>(kSystemIcons), name);
    return picture != nullptr ? R().icons.Share(nullptr, picture) : nullptr;
  }
  const ResourceModule* module = ModuleOf(instance);
  // A handle that is not null but names no live instance fails here; it does not fall back to the
  // system's icons.
  if (module == nullptr) return nullptr;
  const PictureTemplate* picture = FindNamed(module->icons, name);
  return picture != nullptr ? R().icons.Share(instance, picture) : nullptr;
}

// Works as LoadIcon does, but over the cursor lists and the cursor table, so an icon's number is
// not found here.
HCURSOR LoadCursor(HINSTANCE instance, const char* name) {
  if (!instance) {
    const PictureTemplate* picture =
        FindNamed(std::span<const PictureTemplate>(kSystemCursors), name);
    return picture != nullptr ? R().cursors.Share(nullptr, picture) : nullptr;
  }
  const ResourceModule* module = ModuleOf(instance);
  if (module == nullptr) return nullptr;
  const PictureTemplate* picture = FindNamed(module->cursors, name);
  return picture != nullptr ? R().cursors.Share(instance, picture) : nullptr;
}

// Gives the template itself, not a copy, or null when the handle is not in the icon table.
const PictureTemplate* GetIconPicture(HICON icon) {
  const auto* taken = R().icons.table.Find(icon);
  return taken != nullptr ? taken->item : nullptr;
}

const PictureTemplate* GetCursorPicture(HCURSOR cursor) {
  const auto* taken = R().cursors.table.Find(cursor);
  return taken != nullptr ? taken->item : nullptr;
}

// ---- Resources of the program's own types -------------------------------------

HRSRC FindResource(HINSTANCE instance, const char* name, const char* type) {
  const ResourceModule* module = ModuleOf(instance);
  if (module == nullptr) return nullptr;
  const AskedName askedName = Ask(name);
  const AskedName askedType = Ask(type);
  for (const CustomResource& resource : module->customResources) {
    // Both must match, since resources of different types may carry the same name. The first match
    // in the module's order wins.
    if (Matches(resource.type, askedType) && Matches(resource.name, askedName)) {
      return R().found.Share(instance, &resource);
    }
  }
  return nullptr;
}

namespace {

// The resource behind a found handle, when it was found in this instance.
const CustomResource* FoundIn(HINSTANCE instance, HRSRC resource) {
  const auto* taken = R().found.table.Find(resource);
  // The handle must be used with the very instance it was found through; another instance of the
  // same module is refused.
  if (taken == nullptr || !instance || taken->owner != instance) return nullptr;
  return taken->item;
}

}  // namespace

HGLOBAL LoadResource(HINSTANCE instance, HRSRC resource) {
  const CustomResource* item = FoundIn(instance, resource);
  if (item == nullptr) return nullptr;
  const HGLOBAL handle = R().loaded.Share(instance, item);
  // Share leaves a new entry at 0, so the first load makes the count 1. A second load returns the
  // same handle with a count of 2, and it then takes two calls of FreeResource to end it.
  if (Loaded* loaded = R().loaded.table.Find(handle)) ++loaded->count;
  return handle;
}

// Counts no lock and copies nothing. The pointer leads to the bytes of the module's own item, so
// freeing the handle does not release them.
const void* LockResource(HGLOBAL loaded) {
  const Loaded* found = R().loaded.table.Find(loaded);
  return found != nullptr ? found->item->bytes.data() : nullptr;
}

DWORD SizeofResource(HINSTANCE instance, HRSRC resource) {
  const CustomResource* item = FoundIn(instance, resource);
  return item != nullptr ? static_cast<DWORD>(item->bytes.size()) : 0;
}

// The result runs opposite to the other BOOL calls here: 0 means the load was given back, 1 means
// the handle was not known.
BOOL FreeResource(HGLOBAL loaded) {
  Loaded* found = R().loaded.table.Find(loaded);
  if (found == nullptr) return 1;
  // At zero the entry leaves both the table and the map, and found must not be used after that.
  // The next LoadResource of the item starts a new entry.
  if (--found->count == 0) R().loaded.Forget(loaded);
  return 0;
}

// ---- Templates ----------------------------------------------------------------

const MenuTemplate* FindMenuTemplate(HINSTANCE instance, const char* name) {
  const ResourceModule* module = ModuleOf(instance);
  return module != nullptr ? FindNamed(module->menus, name) : nullptr;
}

const DialogTemplate* FindDialogTemplate(HINSTANCE instance, const char* name) {
  const ResourceModule* module = ModuleOf(instance);
  return module != nullptr ? FindNamed(module->dialogs, name) : nullptr;
}

}  // namespace platform
