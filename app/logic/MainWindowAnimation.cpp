// The scroll thread's animation step and what it drives: automatic scrolling, arrow repeat,
// the tray icon's blinking, the button hover images and the hide slide; and what the steps
// have to do, for the schedule the thread sleeps by.
#include <algorithm>

#include "app/logic/MainWindowLogic.h"
#include "engine/ReminderCore.h"
#include "platform/Surface.h"

namespace qv {

void MainWindowLogic::AnimationStep() {
  const int tick = state_.tick;
  const int every = std::clamp(static_cast<int>(core_.Settings.Speed), 0, 2) + 1;
  // Nothing moves unseen: hidden, the session locked or the display off. What stands still
  // goes on from where it stood. The ticker moves as the schedule has it (not without a text).
  const bool seen = !state_.hidden && !Unseen();
  if (tick % every == 0 && state_.slideStep == 0) {
    if (Demand().tickerMoves) StepTicker();
    if (state_.autoScrollEnabled && seen) {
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
  // The blink every 500 ms, and the normal icon back at once when the mouse has stopped it.
  if (tick % 50 == 0 || (!state_.blink && ShownTrayIcon() != TrayIcon::Normal)) UpdateTrayIcon();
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

AnimationDemand MainWindowLogic::Demand() {
  AnimationDemand d;
  d.every = std::clamp(static_cast<int>(core_.Settings.Speed), 0, 2) + 1;
  d.sliding = state_.slideStep != 0;
  bool text, pastEdge, lookLeft;
  int width, height;
  {
    // The ticker text, the panes and the skin's size change under the lock.
    FrameGuard guard(frameLock_);
    const Rect& ticker = core_.Skin.Model.ScrollRectangle;
    text = (!session_.Ticker.Text.empty() || session_.Ticker.CreditsMode) && ticker.Width() > 0 && ticker.Height() > 0;
    pastEdge = dates_.moreAbove || dates_.moreBelow || events_.moreAbove || events_.moreBelow;
    lookLeft = dates_.hoveredLink != -1 || events_.hoveredLink != -1;
    width = core_.Skin.Model.MainWidth;
    height = core_.Skin.Model.MainHeight;
  }
  auto over = [&] {
    const Point p = host_.CursorInClient();
    return p.x >= 0 && p.y >= 0 && p.x < width && p.y < height;
  };
  const bool seen = !state_.hidden && !Unseen();
  d.tickerMoves = seen && !state_.windowDrag && state_.tickerRunning && text;
  d.autoScrollMoves = seen && state_.autoScrollEnabled && pastEdge;
  d.trayBlinks = state_.blink;
  d.trayReset = !d.trayBlinks && ShownTrayIcon() != TrayIcon::Normal;
  // The mouse over the window, or a hover look drawn that must go now that it has left.
  d.hover = over() || lookLeft || state_.previousHoveredButton != FaceButton::None || state_.previousPressed;
  d.arrowPressed = state_.pressedArrow != PaneArrow::None;
  hoverScheduled_ = d.hover;
  // A mouse move that came in meanwhile may have seen the hover still scheduled and woken
  // nobody: a second look at the pointer once the flag is down.
  if (!d.hover && over()) d.hover = hoverScheduled_ = true;
  return d;
}

AnimationCounters MainWindowLogic::Counters() const {
  return AnimationCounters{state_.tick, state_.autoScrollDelay, state_.arrowRepeatCounter, state_.arrowRepeatStarted};
}

int MainWindowLogic::StepsToNextAction() { return qv::StepsToNextAction(Counters(), Demand()); }

void MainWindowLogic::CountQuietSteps(int steps) {
  if (steps <= 0) return;
  const AnimationDemand d = Demand();
  AnimationCounters c = Counters();
  for (int k = 0; k < steps; ++k) CountQuietStep(c, d);
  // Only what the quiet steps counted is written back: the interface thread sets the others.
  state_.tick = c.tick;
  if (d.autoScrollMoves) state_.autoScrollDelay = c.autoScrollDelay;
  if (d.arrowPressed) {
    state_.arrowRepeatCounter = c.arrowRepeatCounter;
    state_.arrowRepeatStarted = c.arrowRepeatStarted;
  }
}

void MainWindowLogic::UpdateTrayIcon() {
  TrayIcon icon;
  std::string tip;
  {
    std::lock_guard<std::mutex> lock(trayMutex_);
    if (state_.blink) {
      shownIcon_ = shownIcon_ == TrayIcon::Normal ? TrayIcon::Blink : TrayIcon::Normal;
    } else if (shownIcon_ != TrayIcon::Normal) {
      shownIcon_ = TrayIcon::Normal;
    } else {
      return;
    }
    icon = shownIcon_;
    tip = trayTip_;
  }
  // Outside the lock: the system serves messages sent to this thread while it talks to the
  // notification area, and their handlers (a refresh query) take the lock.
  host_.ModifyTrayIcon(icon, tip);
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
