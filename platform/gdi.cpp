// Device contexts and drawing objects. Drawing goes through the context's
// origin and clip region onto the screen surface; an information context
// measures but draws nothing.
#include "platform/gdi.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <variant>

#include "platform/handle.h"
#include "platform/window_internal.h"

namespace platform {
namespace {

// Three settings in order of rank: hollow paints nothing, a sysColor of 0 or more is looked up
// when the brush paints, and only otherwise does color count.
struct Brush {
  COLORREF color = 0;
  int sysColor = -1;  // a system-colour brush paints the colour of the moment
  bool hollow = false;
};
struct Pen {
  int style = PS_SOLID;
  int width = 1;
  COLORREF color = 0;
};
struct Font {
  LOGFONT description;
};

// The variant tells which kind of object a handle stands for. Entries marked stock are kept by
// DeleteObject, so code here may rely on finding them.
struct GdiEntry {
  std::variant<Brush, Pen, Font> object;
  bool stock = false;
};

// The drawing tools are kept as handles, not pointers, and looked up at each use. An object
// deleted while still selected is then simply not found: the brush falls back to stock white, the
// font to the system font, and a missing pen draws no outline.
struct DeviceContext {
  HWND window;
  POINT origin;
  Region clip;
  bool information = false;
  HBRUSH brush;
  HPEN pen;
  HFONT font;
  COLORREF textColor = RGB(0, 0, 0);
  COLORREF backColor = RGB(255, 255, 255);
  int backMode = OPAQUE;
  POINT brushOrigin;
};

// The one state behind every function here. ready tells whether the colours and stock objects have
// been made; EnsureReady sets it and ResetGdi clears it.
struct Gdi {
  HandleTable<GdiEntry, GdiObjectTag> objects;
  HandleTable<DeviceContext, DeviceContextTag> contexts;
  HGDIOBJ stock[DEFAULT_GUI_FONT + 1];
  HBRUSH sysColorBrushes[kSystemColorCount];
  COLORREF sysColors[kSystemColorCount];
  bool ready = false;
};

Gdi& State() {
  static Gdi gdi;
  return gdi;
}

// The sizes come from the current look, so a look must be in place before EnsureReady first runs.
LOGFONT SystemFontDescription(bool fixed) {
  const FontMetrics metrics = internal::CurrentLook().Metrics(fixed ? TextFont::kFixed : TextFont::kSystem);
  LOGFONT font;
  font.lfHeight = metrics.height;
  font.lfWidth = metrics.averageWidth;
  font.lfWeight = fixed ? 400 : 700;
  font.lfPitchAndFamily = fixed ? FIXED_PITCH : VARIABLE_PITCH;
  std::strncpy(font.lfFaceName, fixed ? "Fixedsys" : "System", LF_FACESIZE - 1);
  return font;
}

HGDIOBJ AddStock(GdiEntry entry) {
  entry.stock = true;
  return HGDIOBJ(State().objects.Create(std::move(entry)).value);
}

// Builds the colours and stock objects on first use, and again on the first use after ResetGdi.
// Functions that read the stock or colour arrays call it first, directly or through FindObject.
void EnsureReady() {
  Gdi& gdi = State();
  if (gdi.ready) return;
  // Set before the work, so that a nested call returns at once instead of starting over.
  gdi.ready = true;
  for (int i = 0; i < kSystemColorCount; ++i) {
    gdi.sysColors[i] = internal::CurrentLook().DefaultSysColor(i);
  }
  gdi.stock[WHITE_BRUSH] = AddStock({Brush{RGB(255, 255, 255)}});
  gdi.stock[LTGRAY_BRUSH] = AddStock({Brush{RGB(192, 192, 192)}});
  gdi.stock[GRAY_BRUSH] = AddStock({Brush{RGB(128, 128, 128)}});
  gdi.stock[DKGRAY_BRUSH] = AddStock({Brush{RGB(64, 64, 64)}});
  gdi.stock[BLACK_BRUSH] = AddStock({Brush{RGB(0, 0, 0)}});
  gdi.stock[NULL_BRUSH] = AddStock({Brush{0, -1, true}});
  gdi.stock[WHITE_PEN] = AddStock({Pen{PS_SOLID, 1, RGB(255, 255, 255)}});
  gdi.stock[BLACK_PEN] = AddStock({Pen{PS_SOLID, 1, RGB(0, 0, 0)}});
  gdi.stock[NULL_PEN] = AddStock({Pen{PS_NULL, 0, 0}});
  gdi.stock[SYSTEM_FONT] = AddStock({Font{SystemFontDescription(false)}});
  gdi.stock[SYSTEM_FIXED_FONT] = AddStock({Font{SystemFontDescription(true)}});
  gdi.stock[DEFAULT_GUI_FONT] = AddStock({Font{SystemFontDescription(false)}});
  // These brushes hold the index and not the colour, so they stay right after SetSysColors without
  // being made again.
  for (int i = 0; i < kSystemColorCount; ++i) {
    gdi.sysColorBrushes[i] = HBRUSH(AddStock({Brush{0, i, false}}));
  }
}

GdiEntry* FindObject(HGDIOBJ object) {
  EnsureReady();
  return State().objects.Find(object);
}

// Needs no EnsureReady: a context comes only from CreateWindowDC, which has already run it.
DeviceContext* FindContext(HDC dc) { return State().contexts.Find(dc); }

// Null both for a handle that is not found and for an object of another kind, so callers need one
// test. The pointer leads into the table's entry; do not keep it past DeleteObject or ResetGdi.
template <class Kind>
const Kind* ObjectAs(HGDIOBJ object) {
  GdiEntry* entry = FindObject(object);
  return entry != nullptr ? std::get_if<Kind>(&entry->object) : nullptr;
}

COLORREF BrushColor(const Brush& brush) {
  return brush.sysColor >= 0 ? GetSysColor(brush.sysColor) : brush.color;
}

// The brush selected in a context, or the stock white one when it is gone.
const Brush& SelectedBrush(const DeviceContext& context) {
  if (const Brush* brush = ObjectAs<Brush>(context.brush)) return *brush;
  // The dereference holds because the lookup above has run EnsureReady and DeleteObject never
  // destroys a stock object.
  return *ObjectAs<Brush>(State().stock[WHITE_BRUSH]);
}

// Clip regions are kept in screen coordinates, so client rectangles must pass through here before
// they meet one. With the origin at (10, 20), a rectangle 0, 0, 5, 5 becomes 10, 20, 15, 25.
RECT ToScreen(const DeviceContext& context, const RECT& r) {
  return OffsetRectBy(r, context.origin.x, context.origin.y);
}

// Chooses the surface call: kArea for the FillRect function, kShape for the inside of Rectangle,
// which the surface may treat differently because an outline belongs to it.
enum class Fill { kArea, kShape };

void FillWithBrush(const DeviceContext& context, const RECT& client, const Brush& brush, Fill fill) {
  Surface* surface = internal::ScreenSurface();
  if (context.information || surface == nullptr || brush.hollow) return;
  if (fill == Fill::kShape) {
    surface->FillShape(ToScreen(context, client), BrushColor(brush), context.clip);
  } else {
    surface->FillRect(ToScreen(context, client), BrushColor(brush), context.clip);
  }
}

// The look's font that a context's font stands for: of fixed pitch or not.
TextFont FontKindOf(HFONT font) {
  // A font that is gone, or a handle of another kind, counts as the system font, so text can still
  // be measured and drawn.
  const Font* entry = ObjectAs<Font>(font);
  return entry != nullptr && entry->description.lfPitchAndFamily == FIXED_PITCH ? TextFont::kFixed
                                                                                : TextFont::kSystem;
}

TextStyle StyleOf(const DeviceContext& context) {
  return TextStyle{context.textColor, context.backMode == OPAQUE, context.backColor, -1,
                   FontKindOf(context.font)};
}

// The clip is a parameter of its own because DrawText passes a narrower one than the context's.
void DrawTextLine(const DeviceContext& context, int x, int y, std::string_view text,
                  const Region& clip) {
  Surface* surface = internal::ScreenSurface();
  if (context.information || surface == nullptr) return;
  surface->DrawText(context.origin.x + x, context.origin.y + y, text, StyleOf(context), clip);
}

}  // namespace

HGDIOBJ GetStockObject(int object) {
  EnsureReady();
  if (object < 0 || object > DEFAULT_GUI_FONT) return nullptr;
  return State().stock[object];
}

// An index out of range gives 0, which is also the value of black, so the result alone does not
// show the error.
COLORREF GetSysColor(int index) {
  EnsureReady();
  if (index < 0 || index >= kSystemColorCount) return 0;
  return State().sysColors[index];
}

// Indices out of range are skipped while the others still take effect. With count 0 the arrays may
// be null, and the broadcast is still sent.
BOOL SetSysColors(int count, const int* indices, const COLORREF* colors) {
  EnsureReady();
  if (count < 0 || (count > 0 && (indices == nullptr || colors == nullptr))) return 0;
  for (int i = 0; i < count; ++i) {
    if (indices[i] >= 0 && indices[i] < kSystemColorCount) State().sysColors[indices[i]] = colors[i];
  }
  // Sent after the whole loop, so that whoever answers it by asking for colours sees the complete
  // new set.
  internal::BroadcastSysColorChange();
  return 1;
}

// The brush is shared and stock: callers need not delete it, and DeleteObject on it reports
// success and leaves it alone.
HBRUSH GetSysColorBrush(int index) {
  EnsureReady();
  if (index < 0 || index >= kSystemColorCount) return nullptr;
  return State().sysColorBrushes[index];
}

HBRUSH CreateSolidBrush(COLORREF color) {
  EnsureReady();
  return HBRUSH(State().objects.Create(GdiEntry{Brush{color}}).value);
}

HPEN CreatePen(int style, int width, COLORREF color) {
  EnsureReady();
  return HPEN(State().objects.Create(GdiEntry{Pen{style, width, color}}).value);
}

HFONT CreateFontIndirect(const LOGFONT* font) {
  EnsureReady();
  if (font == nullptr) return nullptr;
  LOGFONT description = *font;
  // The caller's name may fill the whole array; ending it in the copy keeps the stored name a
  // proper string and the caller's structure unchanged.
  description.lfFaceName[LF_FACESIZE - 1] = '\0';
  return HFONT(State().objects.Create(GdiEntry{Font{description}}).value);
}

BOOL DeleteObject(HGDIOBJ object) {
  GdiEntry* entry = FindObject(object);
  if (entry == nullptr) return 0;
  if (entry->stock) return 1;  // stock objects live as long as the system
  // Contexts are not searched for the handle; one that still has it selected uses its fallback
  // from then on.
  return State().objects.Destroy(object) ? 1 : 0;
}

BOOL UnrealizeObject(HGDIOBJ object) { return FindObject(object) != nullptr ? 1 : 0; }

// Answers for fonts only; brushes and pens give 0. A buffer smaller than LOGFONT receives just its
// first size bytes, and the result is the number copied.
int GetObject(HGDIOBJ object, int size, void* buffer) {
  const Font* font = ObjectAs<Font>(object);
  if (font == nullptr || buffer == nullptr || size <= 0) return 0;
  const int count = std::min<int>(size, sizeof(LOGFONT));
  std::memcpy(buffer, &font->description, count);
  return count;
}

// The slot is chosen by what the table holds, not by the handle's type. The previous handle is
// returned so that the caller can put it back; on failure nothing is changed.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
  DeviceContext* context = FindContext(dc);
  GdiEntry* entry = FindObject(object);
  if (context == nullptr || entry == nullptr) return nullptr;
  HGDIOBJ previous;
  if (std::holds_alternative<Brush>(entry->object)) {
    previous = context->brush;
    context->brush = HBRUSH(object);
  } else if (std::holds_alternative<Pen>(entry->object)) {
    previous = context->pen;
    context->pen = HPEN(object);
  } else {
    previous = context->font;
    context->font = HFONT(object);
  }
  return previous;
}

BOOL GetTextMetrics(HDC dc, TEXTMETRIC* metrics) {
  const DeviceContext* context = FindContext(dc);
  if (context == nullptr || metrics == nullptr) return 0;
  // Measures come from the look's font of that pitch, not from the LOGFONT: a font created with
  // another lfHeight still reports the look's height.
  const FontMetrics font = internal::CurrentLook().Metrics(FontKindOf(context->font));
  *metrics = TEXTMETRIC{};
  metrics->tmHeight = font.height;
  metrics->tmAscent = font.ascent;
  metrics->tmDescent = font.descent;
  metrics->tmInternalLeading = font.internalLeading;
  metrics->tmExternalLeading = font.externalLeading;
  metrics->tmAveCharWidth = font.averageWidth;
  metrics->tmMaxCharWidth = font.maxWidth;
  metrics->tmWeight = font.weight;
  metrics->tmPitchAndFamily = font.fixedPitch ? 0 : TMPF_VARIABLE_PITCH;
  return 1;
}

int SetBkMode(HDC dc, int mode) {
  DeviceContext* context = FindContext(dc);
  // An unknown mode is refused with 0 and the old one stays, so backMode is always one of the two.
  if (context == nullptr || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
  return std::exchange(context->backMode, mode);
}

int GetBkMode(HDC dc) {
  const DeviceContext* context = FindContext(dc);
  return context != nullptr ? context->backMode : 0;
}

COLORREF GetBkColor(HDC dc) {
  const DeviceContext* context = FindContext(dc);
  return context != nullptr ? context->backColor : 0;
}

COLORREF GetTextColor(HDC dc) {
  const DeviceContext* context = FindContext(dc);
  return context != nullptr ? context->textColor : 0;
}

COLORREF SetBkColor(HDC dc, COLORREF color) {
  DeviceContext* context = FindContext(dc);
  if (context == nullptr) return 0;
  return std::exchange(context->backColor, color);
}

COLORREF SetTextColor(HDC dc, COLORREF color) {
  DeviceContext* context = FindContext(dc);
  if (context == nullptr) return 0;
  return std::exchange(context->textColor, color);
}

POINT SetBrushOrg(HDC dc, int x, int y) {
  DeviceContext* context = FindContext(dc);
  if (context == nullptr) return POINT{};
  return std::exchange(context->brushOrigin, POINT{x, y});
}

// The null window is what makes this an information context: it can be measured with, but the
// drawing functions paint nothing through it.
HDC CreateIC(const char*, const char*, const char*, const void*) {
  return internal::CreateWindowDC(nullptr, POINT{}, Region{});
}

BOOL DeleteDC(HDC dc) { return internal::FreeWindowDC(dc); }

BOOL TextOut(HDC dc, int x, int y, const char* text, int length) {
  DeviceContext* context = FindContext(dc);
  if (context == nullptr || text == nullptr || length < 0) return 0;
  // length is an upper limit: "abc" with length 10 draws three characters, as the text stops at
  // its NUL.
  DrawTextLine(*context, x, y, std::string_view(text, strnlen(text, length)), context->clip);
  return 1;
}

// Draws line by line and returns the height used, whatever the bottom of rect. With a line height
// of 16, "a\r\nb" returns 32. An information context gets the same result without drawing, so it
// can be used to measure.
int DrawText(HDC dc, const char* text, int length, RECT* rect, UINT format) {
  DeviceContext* context = FindContext(dc);
  if (context == nullptr || text == nullptr || rect == nullptr) return 0;
  std::string_view all = length < 0 ? std::string_view(text) : std::string_view(text, strnlen(text, length));
  Region clip = context->clip;
  // Narrows a local copy; the context's own clip must stay as it was for later calls.
  if ((format & DT_NOCLIP) == 0) clip.Intersect(ToScreen(*context, *rect));
  int y = rect->top;
  const TextFont fontKind = FontKindOf(context->font);
  const FontMetrics font = internal::CurrentLook().Metrics(fontKind);
  const int lineHeight = font.height + ((format & DT_EXTERNALLEADING) != 0 ? font.externalLeading : 0);
  while (true) {
    const std::size_t end = (format & DT_SINGLELINE) ? std::string_view::npos : all.find("\r\n");
    std::string_view line = all.substr(0, end);
    const int width = internal::CurrentLook().TextWidth(line, fontKind);
    int x = rect->left;
    if (format & DT_CENTER) x = rect->left + (rect->right - rect->left - width) / 2;
    // Tested last, so DT_RIGHT wins where both flags are given.
    if (format & DT_RIGHT) x = rect->right - width;
    DrawTextLine(*context, x, y, line, clip);
    y += lineHeight;
    if (end == std::string_view::npos) break;
    // Skips the two characters of the line break. Text that ends in one leaves an empty last line,
    // which still adds to the height.
    all.remove_prefix(end + 2);
  }
  return y - rect->top;
}

BOOL Rectangle(HDC dc, int left, int top, int right, int bottom) {
  DeviceContext* context = FindContext(dc);
  if (context == nullptr) return 0;
  // A one-pixel pen has no room in a cell: there the outline is the fill's
  // edge, and a rectangle one text row high stays in that row; a surface of
  // pixels draws the pen's line over the fill's edge.
  const RECT shape{left, top, right, bottom};
  FillWithBrush(*context, shape, SelectedBrush(*context), Fill::kShape);
  const Pen* pen = ObjectAs<Pen>(context->pen);
  Surface* surface = internal::ScreenSurface();
  // Comes after the fill, which would otherwise paint over the outline. A deleted pen gives no
  // outline, with no stock pen in its place.
  if (pen != nullptr && pen->style != PS_NULL && !context->information && surface != nullptr) {
    surface->FrameShape(ToScreen(*context, shape), pen->color, context->clip);
  }
  return 1;
}

// Uses the brush passed in, not the selected one. A hollow brush counts as success though nothing
// is painted.
int FillRect(HDC dc, const RECT* rect, HBRUSH brush) {
  DeviceContext* context = FindContext(dc);
  const Brush* fill = ObjectAs<Brush>(brush);
  if (context == nullptr || rect == nullptr || fill == nullptr) return 0;
  FillWithBrush(*context, *rect, *fill, Fill::kArea);
  return 1;
}

namespace internal {

HDC CreateWindowDC(HWND window, POINT origin, const Region& clip) {
  // Must come first: the stock handles and system colours read below exist only after it.
  EnsureReady();
  DeviceContext context;
  context.window = window;
  context.origin = origin;
  context.clip = clip;
  context.information = !window;
  context.brush = HBRUSH(State().stock[WHITE_BRUSH]);
  context.pen = HPEN(State().stock[BLACK_PEN]);
  context.font = HFONT(State().stock[SYSTEM_FONT]);
  // Copied once, so a later SetSysColors does not change the text colours of a context already
  // open.
  context.textColor = GetSysColor(COLOR_WINDOWTEXT);
  context.backColor = GetSysColor(COLOR_WINDOW);
  return State().contexts.Create(std::move(context));
}

// Either pointer may be null when the caller does not need that part. On false, for an unknown or
// information context, neither is written.
bool DeviceTarget(HDC dc, POINT* origin, Region* clip) {
  const DeviceContext* context = FindContext(dc);
  if (context == nullptr || context->information) return false;
  if (origin != nullptr) *origin = context->origin;
  if (clip != nullptr) *clip = context->clip;
  return true;
}

// The fallback serves a missing brush, a handle of another kind and a hollow brush alike.
COLORREF BrushColorOf(HBRUSH brush, COLORREF fallback) {
  const Brush* b = ObjectAs<Brush>(brush);
  return b != nullptr && !b->hollow ? BrushColor(*b) : fallback;
}

HWND WindowOfDC(HDC dc) {
  const DeviceContext* context = FindContext(dc);
  return context != nullptr ? context->window : nullptr;
}

BOOL FreeWindowDC(HDC dc) { return State().contexts.Destroy(dc) ? 1 : 0; }

// Drops all objects and contexts at once and clears ready, so the next use rebuilds the stock from
// the look then current.
void ResetGdi() { State() = Gdi{}; }

TextFont TextFontOf(HFONT font) { return FontKindOf(font); }

}  // namespace internal

}  // namespace platform
