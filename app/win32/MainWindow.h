// MainWindow: the borderless main window's Win32 half. It owns the core and turns messages into
// calls; the drawing and the panes' behaviour live in the platform-free logic.
#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "engine/MessagePane.h"
#include "engine/ReminderCore.h"

namespace qv {

class MainWindow {
 public:
  explicit MainWindow(const CorePorts& ports);
  ~MainWindow();
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;

  ReminderCore& Core() { return *core_; }
  HWND Handle() const { return hwnd_; }
  void SetCommandLine(const std::string& commandLine) { commandLine_ = commandLine; }

  // Creates the window (extended styles, class and title of the program).
  bool Create(HINSTANCE instance, const std::string& className);
  void HideToTray();

  static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

 private:
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
  void OnCreate();
  void OnDestroy();
  void OnPaint();
  void OnTimer();
  LRESULT OnCopyData(HWND sender, const COPYDATASTRUCT* data);
  void OnQuery(HWND replyTo, int code);
  void Reply(HWND replyTo, ULONG_PTR tag, const std::string& payload);
  void ComposePanes();
  void SaveWithClockDate();

  std::unique_ptr<ReminderCore> core_;
  HWND hwnd_ = nullptr;
  std::string commandLine_;
  MessagePane datesPane_;
  MessagePane eventsPane_;
  int clockDay_ = 0, clockMonth_ = 0, clockYear_ = 0;
};

}  // namespace qv
