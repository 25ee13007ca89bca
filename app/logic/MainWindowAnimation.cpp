// The scroll thread's animation step and what it drives: automatic scrolling, arrow repeat,
// the tray icon's blinking, the button hover images and the hide slide.
#include <algorithm>

#include "app/logic/MainWindowLogic.h"
#include "engine/ReminderCore.h"
#include "platform/Surface.h"

namespace qv {

void MainWindowLogic::AnimationStep() {
  const int tick = state_.tick;
  const int every = std::clamp(static_cast<int>(core_.Settings.Speed), 0, 2) + 1;
  if (tick % every == 0 && state_.slideStep == 0) {
    if (!state_.hidden && !state_.windowDrag && state_.tickerRunning) StepTicker();
    if (state_.autoScrollEnabled) {
      if (state_.autoScrollDelay != 0) {
        --state_.autoScrollDelay;
      } else {
        FrameGuard guard(frameLock_);
        const int direction = state_.autoScrollDirection;
        for (MessagePane* pane : {&dates_, &events_})
          if (pane->moreAbove || pane->moreBelow) view_.ScrollPane(*pane, direction);
        state_.autoScrollDelay = 4;
        if (state_.autoScrollDirection == 1 && !dates_.moreBelow && !events_.moreBelow) {
          state_.autoScrollDirection = -1;
          state_.autoScrollDelay = 200;
        }
        if (state_.autoScrollDirection == -1 && !dates_.moreAbove && !events_.moreAbove) {
          state_.autoScrollDirection = 1;
          state_.autoScrollDelay = 200;
        }
      }
    }
  }
  if (tick % 50 == 0) UpdateTrayIcon();
  if (tick % 2 == 0) {
    UpdateHover();
    if (state_.slideStep != 0) SlideStep();
  }
  if (const PaneArrow arrow = state_.pressedArrow; arrow != PaneArrow::None) {
    const int counter = ++state_.arrowRepeatCounter;
    if (!state_.arrowRepeatStarted) {
      if (counter >= 50) {
        state_.arrowRepeatCounter = 0;
        state_.arrowRepeatStarted = true;
      }
    } else if (counter >= 10) {
      state_.arrowRepeatCounter = 0;
      int h;
      {
        FrameGuard guard(frameLock_);
        h = surface_.LineHeight();
      }
      view_.ScrollPane(ArrowPane(arrow), ScrollsUp(arrow) ? -h : h);
    }
  }
  state_.tick = (tick + 1) % 100;
}

void MainWindowLogic::UpdateTrayIcon() {
  std::lock_guard<std::mutex> lock(trayMutex_);
  if (state_.blink) {
    shownIcon_ = shownIcon_ == TrayIcon::Normal ? TrayIcon::Blink : TrayIcon::Normal;
    host_.ModifyTrayIcon(shownIcon_, trayTip_);
  } else if (shownIcon_ != TrayIcon::Normal) {
    shownIcon_ = TrayIcon::Normal;
    host_.ModifyTrayIcon(shownIcon_, trayTip_);
  }
}

void MainWindowLogic::DrawButton(FaceButton button, ButtonLook look) {
  FrameGuard guard(frameLock_);
  const SkinDescription& skin = core_.Skin.Model;
  const Rect* rects[4] = {&skin.ExitRectangle, &skin.HideRectangle, &skin.AboutRectangle, &skin.MenuRectangle};
  const Point focus[4] = {skin.ExitFocusPoint, skin.HideFocusPoint, skin.AboutFocusPoint, skin.MenuFocusPoint};
  const Point pressed[4] = {skin.ExitPressedPoint, skin.HidePressedPoint, skin.AboutPressedPoint,
                            skin.MenuPressedPoint};
  const int k = static_cast<int>(button) - 1;
  const Rect& r = *rects[k];
  if (look == ButtonLook::Normal) {
    surface_.Restore(r);
  } else {
    surface_.CopyImage(r, look == ButtonLook::Focus ? focus[k] : pressed[k]);
  }
  surface_.Present(r);
  surface_.Flush();
}

FaceButton MainWindowLogic::ButtonAt(Point p) const {
  const SkinDescription& skin = core_.Skin.Model;
  // Of overlapping areas the last wins.
  FaceButton button = FaceButton::None;
  if (skin.ExitRectangle.Contains(p)) button = FaceButton::Exit;
  if (skin.HideRectangle.Contains(p)) button = FaceButton::Hide;
  if (skin.AboutRectangle.Contains(p)) button = FaceButton::About;
  if (skin.MenuRectangle.Contains(p)) button = FaceButton::Menu;
  return button;
}

void MainWindowLogic::UpdateHover() {
  const Point p = host_.CursorInClient();
  FaceButton hovered = FaceButton::None;
  {
    // Under the lock: a skin change replaces the rectangles.
    FrameGuard guard(frameLock_);
    view_.UpdateLinkHover(dates_, p);
    view_.UpdateLinkHover(events_, p);
    hovered = ButtonAt(p);
  }
  state_.hoveredButton = hovered;
  if (hovered == FaceButton::None) state_.buttonPress = false;  // moving off the buttons drops the press
  const bool pressedFlag = state_.buttonPress;
  const FaceButton previous = state_.previousHoveredButton;
  if (hovered == previous && pressedFlag == state_.previousPressed) return;
  for (FaceButton k : {FaceButton::Exit, FaceButton::Hide, FaceButton::About, FaceButton::Menu}) {
    if (k == hovered) {
      DrawButton(k, pressedFlag ? ButtonLook::Pressed : ButtonLook::Focus);
    } else if (k == previous) {
      DrawButton(k, ButtonLook::Normal);
    }
  }
  state_.previousHoveredButton = hovered;
  state_.previousPressed = pressedFlag;
}

void MainWindowLogic::SlideStep() {
  const Point topLeft = host_.WindowTopLeft();
  if (topLeft.y > host_.Screen().height) {
    // Off the screen: it stays there until the tray icon brings it back to the saved place.
    state_.slideStep = 0;
    state_.hidden = true;
    return;
  }
  const int step = state_.slideStep;
  host_.MoveWindow(Point{topLeft.x, topLeft.y + 2 * step});
  state_.slideStep = step + 1;
}

}  // namespace qv
