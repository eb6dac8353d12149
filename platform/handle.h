// Opaque handles and the tables that own what they name. A handle is a small
// value: a slot index and the slot's generation, so that a handle whose
// object was destroyed, or one of another kind, is refused instead of
// reaching freed or foreign memory.
//
// Each object lives in storage of its own, which never moves while its
// handle lives: code that holds an object's address across a call that may
// create or destroy other objects (a window procedure making windows in
// WM_SIZE) keeps a valid address. Only the destruction of that very object
// ends it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace platform {

template <class Tag>
struct Handle {
  uint32_t value = 0;

  constexpr Handle() = default;
  constexpr Handle(std::nullptr_t) {}
  constexpr explicit Handle(uint32_t raw) : value(raw) {}

  // A handle of a kind converts to the wider kind that contains it (a brush
  // is a drawing object); the way back is an explicit cast, as in
  // HBRUSH(GetStockObject(WHITE_BRUSH)).
  template <class Other>
    requires(std::is_base_of_v<Tag, Other> && !std::is_same_v<Tag, Other>)
  constexpr Handle(Handle<Other> other) : value(other.value) {}
  template <class Other>
    requires(std::is_base_of_v<Other, Tag> && !std::is_same_v<Tag, Other>)
  constexpr explicit Handle(Handle<Other> other) : value(other.value) {}

  constexpr explicit operator bool() const { return value != 0; }
  friend constexpr bool operator==(Handle, Handle) = default;
};

// Objects of one kind, reached through their handles.
template <class Object, class Tag>
class HandleTable {
 public:
  using HandleType = Handle<Tag>;

  template <class... Args>
  HandleType Create(Args&&... args) {
    std::size_t index = 0;
    while (index < slots_.size() && slots_[index].object) ++index;
    if (index >= kMaxSlots) return nullptr;
    auto object = std::make_unique<Object>(std::forward<Args>(args)...);
    if (index == slots_.size()) slots_.emplace_back();
    Slot& slot = slots_[index];
    slot.generation = static_cast<uint16_t>(slot.generation + 1 == 0 ? 1 : slot.generation + 1);
    slot.object = std::move(object);
    return HandleType(static_cast<uint32_t>(index + 1) | (uint32_t{slot.generation} << 16));
  }

  // The object of a live handle, or null for a stale, foreign or null one.
  Object* Find(HandleType handle) {
    const std::size_t index = (handle.value & 0xFFFFu);
    if (index == 0 || index > slots_.size()) return nullptr;
    Slot& slot = slots_[index - 1];
    if (!slot.object || slot.generation != (handle.value >> 16)) return nullptr;
    return slot.object.get();
  }
  const Object* Find(HandleType handle) const {
    return const_cast<HandleTable*>(this)->Find(handle);
  }

  bool Destroy(HandleType handle) {
    if (Find(handle) == nullptr) return false;
    // The slot is emptied before the object goes, so that nothing its
    // destructor reaches can find it half destroyed.
    std::unique_ptr<Object> gone = std::move(slots_[(handle.value & 0xFFFFu) - 1].object);
    gone.reset();
    return true;
  }

  // Every live handle, in slot order.
  std::vector<HandleType> Handles() const {
    std::vector<HandleType> handles;
    for (std::size_t i = 0; i < slots_.size(); ++i) {
      if (slots_[i].object) {
        handles.emplace_back(static_cast<uint32_t>(i + 1) |
                             (uint32_t{slots_[i].generation} << 16));
      }
    }
    return handles;
  }

 private:
  static constexpr std::size_t kMaxSlots = 0xFFFF;
  struct Slot {
    uint16_t generation = 0;
    std::unique_ptr<Object> object;
  };
  std::vector<Slot> slots_;
};

}  // namespace platform
