// Loading resources: a module's compiled resources (platform/resource_data.h)
// reached through its instance handle, in the classic calls. Resource names
// and types are either MAKEINTRESOURCE numbers or texts; a text "#101" means
// the number 101, and texts compare without regard to ASCII case.
//
// Accelerator tables, icons, cursors and found resources are shared: asking
// twice for the same one gives the same handle, and every handle of an
// instance goes stale with the instance.
#pragma once

#include "platform/resource_data.h"
#include "platform/types.h"

namespace platform {

// The front end's start makes the program's instance from its compiled
// module; the module must outlive the instance. Null for a null module.
HINSTANCE CreateModuleInstance(const ResourceModule* module);
// Ends an instance and everything loaded from it. False for a handle that
// is not a live instance.
BOOL DestroyModuleInstance(HINSTANCE instance);
const ResourceModule* GetInstanceModule(HINSTANCE instance);

// Whether a stored name is the one a caller asks for.
bool ResourceNameMatches(const ResourceName& stored, const char* asked);

// Copies string id into buffer: at most bufferSize - 1 bytes and a NUL.
// Returns the number of bytes copied before the NUL; 0 when the string is
// missing (the buffer then holds an empty text) or the buffer has no room.
int LoadString(HINSTANCE instance, UINT id, char* buffer, int bufferSize);

HACCEL LoadAccelerators(HINSTANCE instance, const char* name);
const AcceleratorTable* FindAcceleratorTable(HACCEL accelerators);

// The system's cursors and icons, loaded with a null instance.
inline const char* const IDC_ARROW = MAKEINTRESOURCE(0xFF01);
inline const char* const IDC_IBEAM = MAKEINTRESOURCE(0xFF02);
inline const char* const IDC_WAIT = MAKEINTRESOURCE(0xFF03);
inline const char* const IDC_CROSS = MAKEINTRESOURCE(0xFF04);
inline const char* const IDI_APPLICATION = MAKEINTRESOURCE(0xFE01);
inline const char* const IDI_HAND = MAKEINTRESOURCE(0xFE02);
inline const char* const IDI_QUESTION = MAKEINTRESOURCE(0xFE03);
inline const char* const IDI_EXCLAMATION = MAKEINTRESOURCE(0xFE04);
inline const char* const IDI_ASTERISK = MAKEINTRESOURCE(0xFE05);

// A null instance loads the system's own; otherwise only the module's.
HICON LoadIcon(HINSTANCE instance, const char* name);
HCURSOR LoadCursor(HINSTANCE instance, const char* name);
// The pictures behind the handles, for the look; null for a stale handle.
const PictureTemplate* GetIconPicture(HICON icon);
const PictureTemplate* GetCursorPicture(HCURSOR cursor);

// Resources of the program's own types (see CustomResource).
HRSRC FindResource(HINSTANCE instance, const char* name, const char* type);
// Loading counts: each LoadResource of a resource gives the same handle
// until as many FreeResource calls have let it go; then the handle is stale.
HGLOBAL LoadResource(HINSTANCE instance, HRSRC resource);
// The resource's bytes, followed by a NUL that SizeofResource does not count.
const void* LockResource(HGLOBAL loaded);
DWORD SizeofResource(HINSTANCE instance, HRSRC resource);
// As classic: FALSE when the handle was let go, TRUE when it is not a
// loaded resource.
BOOL FreeResource(HGLOBAL loaded);

// The templates that the menu and dialog calls build on; null when missing.
const MenuTemplate* FindMenuTemplate(HINSTANCE instance, const char* name);
const DialogTemplate* FindDialogTemplate(HINSTANCE instance, const char* name);

}  // namespace platform
