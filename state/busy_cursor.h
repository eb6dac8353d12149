// The program's busy cursor (cursor 1003 of its resources), shown while it
// loads, sorts, recomputes, fills the transaction list or searches. Showing
// it raises the cursor's show count by one, so that it is seen also where no
// mouse pointer is; hiding puts the previous cursor and the count back.
#pragma once

#include "platform/types.h"

namespace state {

class BusyCursor {
 public:
  explicit BusyCursor(bool enabled = true) : enabled_(enabled) {}
  ~BusyCursor() { Show(false); }
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;

  // Does nothing when the cursor already is as asked, or when disabled.
  void Show(bool busy);

 private:
  bool enabled_;
  bool shown_ = false;
  platform::HCURSOR previous_{};
};

}  // namespace state
