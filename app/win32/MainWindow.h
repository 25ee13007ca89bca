// MainWindow: the borderless main window's Win32 half. It owns the core and the platform
// adapters, and turns messages into calls on the platform-free MainWindowLogic.
#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "app/logic/WindowSession.h"
#include "engine/ReminderCore.h"
#include "platform/win32/Win32CursorFiles.h"
#include "platform/win32/Win32Window.h"

namespace qv {

class MainWindowLogic;
class SkinLibrary;
class Win32Companions;
class Win32FolderWatch;
class Win32Sound;
class Win32Surface;
class Win32PowerWatch;
class Win32ThreadPriority;
class Win32WindowHost;

class MainWindow final : public MessageTarget {
 public:
  MainWindow(const CorePorts& ports, HINSTANCE instance);
  ~MainWindow() override;
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;

  ReminderCore& Core() { return *core_; }
  HWND Handle() const { return hwnd_; }
  void SetCommandLine(const std::string& commandLine) { commandLine_ = commandLine; }

  // Registers the window class and creates the window (extended styles, class and title of the
  // program); its creation handler loads the settings, composes the panes and applies the skin.
  bool Create(const std::string& className);
  void HideToTray();
  // After the window is first shown: the scroll thread starts at time-critical priority.
  void OnFirstShown();
  // The tooltip control sees every message dispatched to the main window first.
  void RelayToTooltip(MSG& msg);

  // The adapters and the logic are made when the window exists (WM_NCCREATE); no message reaches
  // the logic before.
  void AttachWindow(HWND hwnd) override;
  LRESULT HandleMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
  void ApplyMenuTexts();
  LRESULT OnCopyData(const COPYDATASTRUCT* data);
  void OnQuery(HWND replyTo, int code);
  void Reply(HWND replyTo, ULONG_PTR tag, const std::string& payload);
  void OnDropFiles(HDROP drop);

  std::unique_ptr<ReminderCore> core_;
  WindowSession session_;
  HINSTANCE instance_;
  HWND hwnd_ = nullptr;
  std::string commandLine_;
  // Broadcast by the shell when it has made its notification area, as after Explorer restarts.
  const UINT trayAreaCreatedMessage_ = RegisterWindowMessageA("TaskbarCreated");
  Win32CursorFiles cursorFiles_;  // the skin reader's check that the system takes a skin's cursor

  // Created once the window exists; released in the reverse order by the destructor, after
  // the logic's destroy handler has stopped both workers.
  std::unique_ptr<Win32Surface> surface_;
  std::unique_ptr<Win32WindowHost> host_;
  std::unique_ptr<Win32Sound> sound_;
  std::unique_ptr<Win32FolderWatch> watch_;
  std::unique_ptr<SkinLibrary> skins_;
  std::unique_ptr<Win32Companions> companions_;
  std::unique_ptr<Win32ThreadPriority> priority_;
  std::unique_ptr<MainWindowLogic> logic_;
  std::unique_ptr<Win32PowerWatch> powerWatch_;  // from creation to destruction of the window
};

}  // namespace qv
