// The desktop window front end: the window, its picture of the screen, the
// caret, the pointer, the bell, and the wait for SDL's events.
#include "platform/sdl_window.h"

#include <SDL.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/charset.h"
#include "platform/front_end.h"
#include "platform/pixel/pixel_screen.h"
#include "platform/pointer_cursor.h"
#include "platform/program_name.h"
#include "platform/resource.h"
#include "platform/sdl_input.h"
#include "platform/styles.h"
#include "platform/window.h"

namespace platform {
namespace {

// How often a wait for events looks at the screenshot request.
constexpr int kWaitMs = 100;
// The bell: a short square wave, quiet.
constexpr int kBellRate = 22050;
constexpr int kBellHz = 880;
constexpr int kBellMs = 90;
constexpr Sint16 kBellLevel = 3000;
// A cursor picture smaller than this many pixels is drawn larger, to the
// size of the desktop's own pointers.
constexpr int kSmallCursor = 16;
constexpr int kIconMagnify = 4;

volatile std::sig_atomic_t screenshotRequested = 0;
void OnScreenshotSignal(int) { screenshotRequested = 1; }

void Complain(const std::string& text) {
  const std::string line = GetProgramName() + ": " + text + "\n";
  std::fputs(line.c_str(), stderr);
}

int ScaleOfDesktop() {
  if (const char* gdk = std::getenv("GDK_SCALE"); gdk != nullptr) {
    const int value = std::atoi(gdk);
    if (value >= 1) return value >= 2 ? 2 : 1;
  }
  float dpi = 0;
  if (SDL_GetDisplayDPI(0, &dpi, nullptr, nullptr) == 0 && dpi >= 144.0f) return 2;
  return 1;
}

// A picture of the program's resources as an SDL surface, each pixel
// magnify x magnify; a pixel that inverts the screen below has no like in a
// colour cursor or an icon and shows grey. Null for an empty picture.
SDL_Surface* SurfaceOf(const PictureTemplate& picture, int magnify) {
  if (picture.width <= 0 || picture.height <= 0) return nullptr;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, picture.width * magnify, picture.height * magnify, 32,
                                                        SDL_PIXELFORMAT_ARGB8888);
  if (surface == nullptr) return nullptr;
  SDL_LockSurface(surface);
  for (int y = 0; y < surface->h; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) +
                                            static_cast<std::ptrdiff_t>(y) * surface->pitch);
    for (int x = 0; x < surface->w; ++x) {
      const Pixel pixel = PixelAt(picture, x / magnify, y / magnify);
      row[x] = pixel.kind == PixelKind::Color    ? 0xFF000000u | pixel::ToXrgb(pixel.color)
               : pixel.kind == PixelKind::Invert ? 0xFF808080u
                                                 : 0u;
    }
  }
  SDL_UnlockSurface(surface);
  return surface;
}

class DesktopWindow final : public Display, public InputSource {
 public:
  explicit DesktopWindow(int scale) : scale_(scale), translator_(1) {}
  ~DesktopWindow() override { Close(); }
  DesktopWindow(const DesktopWindow&) = delete;
  DesktopWindow& operator=(const DesktopWindow&) = delete;

  bool Open(std::string& error);
  pixel::PixelScreen& Screen() { return *screen_; }

  void ShowPixels(const RECT& damaged, const DisplayState& state) override;
  void Beep() override;
  void CursorChanged(bool) override { UpdatePointer(); }
  bool NextEvent(InputEvent& event, const std::string& waitingIn) override;

 private:
  void Close();
  void OpenBell();
  void Handle(const SDL_Event& event);
  void Resize(int width, int height);
  void Upload(const RECT& logical);
  void Present();
  void SaveScreenshot();
  void FitToMainWindow();
  void UpdateTitle();
  void UpdatePointer();
  void FollowWindowSize();
  SDL_Cursor* CursorFor(HCURSOR cursor);
  bool MakeTexture();

  int scale_;
  sdl::InputTranslator translator_;
  std::unique_ptr<pixel::PixelScreen> screen_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  int textureWidth_ = 0;  // device pixels
  int textureHeight_ = 0;
  DisplayState state_;
  std::deque<InputEvent> queue_;
  bool shown_ = false;
  bool fitted_ = false;
  bool followPending_ = false;
  HWND mainWindow_;
  std::string title_;
  POINT pointer_{-1, -1};
  HCURSOR pointerCursor_;
  std::map<uint32_t, SDL_Cursor*> cursors_;
  SDL_AudioDeviceID bell_ = 0;
  bool bellTried_ = false;
};

bool DesktopWindow::Open(std::string& error) {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  // The click that brings the window forward also counts, as a person
  // expects of a desktop program.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  // Without a desktop SDL would take a driver that shows nothing anyone
  // sees (offscreen) or the whole console (KMS), and run on unseen.
  if (!DesktopAvailable()) {
    error = "no desktop: neither DISPLAY nor WAYLAND_DISPLAY is set";
    return false;
  }
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    error = SDL_GetError();
    return false;
  }
  if (scale_ < 1) scale_ = ScaleOfDesktop();
  translator_ = sdl::InputTranslator(scale_);
  // The screen the program sees is as large as the desktop lets a window
  // be, in its logical pixels.
  SDL_Rect usable{0, 0, 1024, 768};
  SDL_GetDisplayUsableBounds(0, &usable);
  screen_ = std::make_unique<pixel::PixelScreen>(std::max(320, usable.w / scale_), std::max(240, usable.h / scale_),
                                                 scale_);
  if (!screen_->Loaded()) {
    error = screen_->Error();
    return false;
  }
  const pixel::PixelSurface& surface = screen_->Surface();
  window_ = SDL_CreateWindow(GetProgramName().c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                             surface.DeviceWidth(), surface.DeviceHeight(), SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
  if (window_ == nullptr) {
    error = SDL_GetError();
    return false;
  }
  // The picture is made in memory and only copied: the software renderer
  // does that everywhere, the offscreen driver and plain X servers too.
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (renderer_ == nullptr || !MakeTexture()) {
    error = SDL_GetError();
    return false;
  }
  SDL_StartTextInput();
  return true;
}

void DesktopWindow::Close() {
  for (auto& [handle, cursor] : cursors_) SDL_FreeCursor(cursor);
  cursors_.clear();
  if (bell_ != 0) SDL_CloseAudioDevice(bell_);
  bell_ = 0;
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  texture_ = nullptr;
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  renderer_ = nullptr;
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  window_ = nullptr;
  if (SDL_WasInit(0) != 0) SDL_Quit();
}

// At the first beep, not at the start: where there is no sound card the
// sound libraries complain on standard error as they look for one.
void DesktopWindow::OpenBell() {
  bellTried_ = true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
  SDL_AudioSpec want{};
  want.freq = kBellRate;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 512;
  bell_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
}

void DesktopWindow::Beep() {
  if (!bellTried_) OpenBell();
  if (bell_ == 0) {
    // No sound here: the desktop shows the window wants attention instead.
    if (window_ != nullptr) SDL_FlashWindow(window_, SDL_FLASH_BRIEFLY);
    return;
  }
  std::vector<Sint16> wave(static_cast<std::size_t>(kBellRate * kBellMs / 1000));
  const int half = kBellRate / kBellHz / 2;
  for (std::size_t i = 0; i < wave.size(); ++i) {
    wave[i] = (static_cast<int>(i) / half) % 2 == 0 ? kBellLevel : static_cast<Sint16>(-kBellLevel);
  }
  SDL_ClearQueuedAudio(bell_);
  SDL_QueueAudio(bell_, wave.data(), static_cast<Uint32>(wave.size() * sizeof(Sint16)));
  SDL_PauseAudioDevice(bell_, 0);
}

bool DesktopWindow::MakeTexture() {
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  const pixel::PixelSurface& surface = screen_->Surface();
  textureWidth_ = surface.DeviceWidth();
  textureHeight_ = surface.DeviceHeight();
  texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, textureWidth_,
                               textureHeight_);
  if (texture_ == nullptr) return false;
  Upload(RECT{0, 0, surface.Width(), surface.Height()});
  return true;
}

// Copies a rectangle of the surface (logical pixels) into the texture.
void DesktopWindow::Upload(const RECT& logical) {
  const pixel::PixelSurface& surface = screen_->Surface();
  const RECT cut = IntersectRects(logical, RECT{0, 0, surface.Width(), surface.Height()});
  if (IsRectEmpty(cut)) return;
  const SDL_Rect device{cut.left * scale_, cut.top * scale_, (cut.right - cut.left) * scale_,
                        (cut.bottom - cut.top) * scale_};
  const uint32_t* first = surface.Pixels().data() + static_cast<std::size_t>(device.y) * surface.DeviceWidth() +
                          static_cast<std::size_t>(device.x);
  SDL_UpdateTexture(texture_, &device, first, surface.DeviceWidth() * static_cast<int>(sizeof(uint32_t)));
}

void DesktopWindow::Resize(int width, int height) {
  screen_->Surface().Resize(width, height);
  MakeTexture();
}

void DesktopWindow::ShowPixels(const RECT& damaged, const DisplayState& state) {
  Upload(damaged);
  state_ = state;
  FitToMainWindow();
  UpdateTitle();
  Present();
  if (!shown_) {
    SDL_ShowWindow(window_);
    shown_ = true;
    // The first picture tells a script that the window is there.
    screenshotRequested = 1;
    Present();
  }
  UpdatePointer();
}

// The window opened as large as the desktop, so that the program sized its
// window against the desktop's size; it now takes the size of that window.
void DesktopWindow::FitToMainWindow() {
  if (fitted_) return;
  const HWND active = GetActiveWindow();
  if (!active || !IsWindowVisible(active)) return;
  // A message box before the main window (a ledger that cannot be read)
  // does not set the window's size.
  if ((GetWindowLong(active, GWL_STYLE) & WS_THICKFRAME) == 0) return;
  fitted_ = true;
  mainWindow_ = active;
  // The desktop shows the program's own icon for the window, its small
  // picture made large enough for a taskbar.
  if (const PictureTemplate* icon = GetIconPicture(ClassIconOf(active))) {
    if (SDL_Surface* surface = SurfaceOf(*icon, kIconMagnify)) {
      SDL_SetWindowIcon(window_, surface);
      SDL_FreeSurface(surface);
    }
  }
  RECT rect;
  GetWindowRect(active, &rect);
  const pixel::PixelSurface& surface = screen_->Surface();
  const int width = std::min(surface.Width(), static_cast<int>(rect.right));
  const int height = std::min(surface.Height(), static_cast<int>(rect.bottom));
  if (width <= 0 || height <= 0 || (width == surface.Width() && height == surface.Height())) return;
  SDL_SetWindowSize(window_, width * scale_, height * scale_);
  Resize(width, height);
  InputEvent resize;
  resize.kind = InputEvent::Kind::kResize;
  resize.width = width;
  resize.height = height;
  queue_.push_back(resize);
}

void DesktopWindow::UpdateTitle() {
  const HWND from = IsWindow(mainWindow_) ? mainWindow_ : GetActiveWindow();
  if (!from) return;
  char caption[256];
  GetWindowText(from, caption, sizeof caption);
  const std::string title = AnsiToUtf8(caption);
  if (title.empty() || title == title_) return;
  title_ = title;
  SDL_SetWindowTitle(window_, title.c_str());
}

void DesktopWindow::Present() {
  int outputWidth = 0;
  int outputHeight = 0;
  SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight);
  // The caret inverts what it covers, as on the desktops of the time: its
  // pixels go into the texture inverted for this frame, then back.
  const pixel::PixelSurface& surface = screen_->Surface();
  const RECT caret = state_.caretShown ? IntersectRects(state_.caret, RECT{0, 0, surface.Width(), surface.Height()})
                                       : RECT{};
  if (!IsRectEmpty(caret)) {
    const int width = (caret.right - caret.left) * scale_;
    const int height = (caret.bottom - caret.top) * scale_;
    std::vector<uint32_t> inverted(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        const std::size_t from = static_cast<std::size_t>(caret.top * scale_ + y) * surface.DeviceWidth() +
                                 static_cast<std::size_t>(caret.left * scale_ + x);
        inverted[static_cast<std::size_t>(y * width + x)] = ~surface.Pixels()[from] & 0xFFFFFFu;
      }
    }
    const SDL_Rect area{caret.left * scale_, caret.top * scale_, width, height};
    SDL_UpdateTexture(texture_, &area, inverted.data(), width * static_cast<int>(sizeof(uint32_t)));
  }
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  // A window the desktop made smaller than the screen shows its top left,
  // until the size change reaches the layer.
  const SDL_Rect shown{0, 0, std::min(textureWidth_, outputWidth), std::min(textureHeight_, outputHeight)};
  SDL_RenderCopy(renderer_, texture_, &shown, &shown);
  if (!IsRectEmpty(caret)) Upload(caret);
  if (screenshotRequested) {
    screenshotRequested = 0;
    SaveScreenshot();
  }
  SDL_RenderPresent(renderer_);
}

void DesktopWindow::SaveScreenshot() {
  const char* path = std::getenv("SALDORA_SCREENSHOT");
  if (path == nullptr || *path == '\0') return;
  int width = 0;
  int height = 0;
  SDL_GetRendererOutputSize(renderer_, &width, &height);
  SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888);
  if (picture == nullptr) return;
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB888, picture->pixels, picture->pitch) == 0) {
    // Written beside and renamed, so that a reader never sees half a file.
    const std::string partial = std::string(path) + ".part";
    if (SDL_SaveBMP(picture, partial.c_str()) == 0) std::rename(partial.c_str(), path);
  }
  SDL_FreeSurface(picture);
}

SDL_Cursor* DesktopWindow::CursorFor(HCURSOR cursor) {
  if (const auto found = cursors_.find(cursor.value); found != cursors_.end()) return found->second;
  SDL_Cursor* made = nullptr;
  const PictureTemplate* picture = cursor == LoadCursor(nullptr, IDC_ARROW) ? nullptr : GetCursorPicture(cursor);
  if (cursor == LoadCursor(nullptr, IDC_WAIT)) {
    made = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_WAIT);
  } else if (cursor == LoadCursor(nullptr, IDC_IBEAM)) {
    made = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_IBEAM);
  } else if (cursor == LoadCursor(nullptr, IDC_CROSS)) {
    made = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_CROSSHAIR);
  } else if (picture != nullptr) {
    const int magnify = scale_ * (picture->height < kSmallCursor ? 2 : 1);
    if (SDL_Surface* surface = SurfaceOf(*picture, magnify)) {
      made = SDL_CreateColorCursor(surface, picture->hotX * magnify + magnify / 2,
                                   picture->hotY * magnify + magnify / 2);
      SDL_FreeSurface(surface);
    }
  }
  if (made == nullptr) made = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
  cursors_[cursor.value] = made;
  return made;
}

void DesktopWindow::UpdatePointer() {
  if (window_ == nullptr) return;
  const HCURSOR cursor = CursorAt(pointer_);
  if (cursor == pointerCursor_) return;
  pointerCursor_ = cursor;
  if (SDL_Cursor* shown = CursorFor(cursor)) SDL_SetCursor(shown);
}

void DesktopWindow::Handle(const SDL_Event& event) {
  if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED) Present();
  if (event.type == SDL_MOUSEMOTION) {
    pointer_ = POINT{event.motion.x / scale_, event.motion.y / scale_};
    UpdatePointer();
  }
  std::vector<InputEvent> out;
  if (!translator_.Translate(event, out)) Beep();
  for (const InputEvent& input : out) {
    // The surface takes its new size before the window model hears of it.
    if (input.kind == InputEvent::Kind::kResize) {
      Resize(input.width, input.height);
      followPending_ = fitted_;
    }
    queue_.push_back(input);
  }
}

// A person made the window larger or smaller: the main window, which the
// window was made to fit, follows its edges, as a window of the desktop
// would; maximized, the window model has fitted it to the screen already.
void DesktopWindow::FollowWindowSize() {
  followPending_ = false;
  if (!IsWindow(mainWindow_) || IsZoomed(mainWindow_) || IsIconic(mainWindow_)) return;
  RECT rect;
  GetWindowRect(mainWindow_, &rect);
  const pixel::PixelSurface& surface = screen_->Surface();
  const int width = surface.Width() - static_cast<int>(rect.left);
  const int height = surface.Height() - static_cast<int>(rect.top);
  if (width <= 0 || height <= 0) return;
  if (width == rect.right - rect.left && height == rect.bottom - rect.top) return;
  MoveWindow(mainWindow_, rect.left, rect.top, width, height, 1);
}

bool DesktopWindow::NextEvent(InputEvent& event, const std::string&) {
  // The size change has reached the window model by now; what the move
  // made the program draw it draws before it waits again.
  if (followPending_ && queue_.empty()) {
    FollowWindowSize();
    event = InputEvent{};
    event.kind = InputEvent::Kind::kNothing;
    return true;
  }
  while (true) {
    if (!queue_.empty()) {
      event = queue_.front();
      queue_.pop_front();
      return true;
    }
    if (screenshotRequested) Present();
    SDL_Event sdlEvent;
    if (SDL_PollEvent(&sdlEvent) != 0) {
      Handle(sdlEvent);
      continue;
    }
    std::vector<InputEvent> out;
    translator_.Flush(out);
    queue_.insert(queue_.end(), out.begin(), out.end());
    if (!queue_.empty()) continue;
    if (SDL_WaitEventTimeout(&sdlEvent, kWaitMs) != 0) Handle(sdlEvent);
  }
}

}  // namespace

bool DesktopAvailable() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') return true;
  }
  return false;
}

int RunInDesktopWindow(const std::function<int()>& program, int scale) {
  screenshotRequested = 0;
  if (std::getenv("SALDORA_SCREENSHOT") != nullptr) std::signal(SIGUSR1, OnScreenshotSignal);
  DesktopWindow window(scale);
  std::string error;
  if (!window.Open(error)) {
    Complain("cannot open a window: " + error);
    return 2;
  }
  StartWindowSystem(window, window, window.Screen().Surface(), window.Screen().Look());
  try {
    const int result = program();
    StopWindowSystem();
    return result;
  } catch (...) {
    StopWindowSystem();
    throw;
  }
}

}  // namespace platform
