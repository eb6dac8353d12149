// Inside the library: each standard control registers its own class.
#pragma once

namespace platform::internal {

void RegisterButtonClass();
void RegisterStaticClass();
void RegisterEditClass();
void RegisterListBoxClass();

}  // namespace platform::internal
