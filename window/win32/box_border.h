#pragma once

#include <windows.h>

#include <uxtheme.h>

namespace velorin::win32 {

// A box's border. With visual styles on it is the theme's border of an edit box, in the
// state of the box (normal, under the pointer, focused, disabled), as next to themed
// buttons; in the classic look, the sunken edge of WS_EX_CLIENTEDGE, as Windows draws it.
class BoxBorder {
 public:
  explicit BoxBorder(HWND window);
  ~BoxBorder();
  BoxBorder(const BoxBorder&) = delete;
  BoxBorder& operator=(const BoxBorder&) = delete;

  bool themed() const { return theme_ != nullptr; }
  // WM_NCPAINT: the scroll bar and the classic edge, then the theme's border over the edge.
  LRESULT paint(WPARAM region);
  // WM_THEMECHANGED: the look may have been switched either way.
  void themeChanged();
  // The focus or the enabled state has changed.
  void stateChanged();
  // The pointer over the window (`nonClient`: over its scroll bar or border), or gone.
  void pointerMoved(bool nonClient);
  void pointerLeft();

 private:
  int part() const;
  int state() const;
  void redraw();
  // The theme's border drawn once for the box's size and state, and copied from then on:
  // drawing it costs more than the rest of a paint under Wine.
  HDC drawnBorder(HDC window, SIZE size, int state);
  void forgetDrawing();

  HWND window_;
  HTHEME theme_ = nullptr;
  bool hot_ = false;
  HDC drawnDc_ = nullptr;
  HBITMAP drawn_ = nullptr;
  HGDIOBJ drawnOld_ = nullptr;
  SIZE drawnSize_{};
  int drawnState_ = 0;
};

}  // namespace velorin::win32
