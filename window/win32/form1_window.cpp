#include "window/win32/form1_window.h"

#include <commctrl.h>
#include <oleacc.h>

#include <algorithm>
#include <stdexcept>
#include <string>

#include "velorin/version.h"
#include "window/announcement.h"
#include "window/win32/accessible.h"
#include "window/win32/controls.h"
#include "window/win32/dpi.h"
#include "window/win32/input_box.h"
#include "window/win32/resource.h"
#include "window/win32/results_box.h"
#include "window/win32/version_resource.h"
#include "window/win32/wide.h"

namespace velorin::win32 {

namespace {

constexpr wchar_t kClassName[] = L"Velorin.Form1";
// Fixed size: no sizing border and no maximize box; nothing in the window follows a resize.
constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
constexpr DWORD kExStyle = WS_EX_CONTROLPARENT;
// Posted when the focus has moved, to show the default button again once the dialog manager
// has done with the move.
constexpr UINT kShowDefaultButton = WM_APP + 1;

class FocusRestore {
 public:
  explicit FocusRestore(int& depth) : depth_(depth) { ++depth_; }
  ~FocusRestore() { --depth_; }
  FocusRestore(const FocusRestore&) = delete;
  FocusRestore& operator=(const FocusRestore&) = delete;

 private:
  int& depth_;
};

HICON loadIcon(HINSTANCE instance, int metricX, int metricY) {
  return static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(IDI_VELORIN), IMAGE_ICON,
                                       GetSystemMetrics(metricX), GetSystemMetrics(metricY),
                                       LR_DEFAULTCOLOR));
}

void registerClass(HINSTANCE instance, WNDPROC procedure) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof(windowClass);
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = instance;
  windowClass.hIcon = loadIcon(instance, SM_CXICON, SM_CYICON);
  windowClass.hIconSm = loadIcon(instance, SM_CXSMICON, SM_CYSMICON);
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  windowClass.lpszClassName = kClassName;
  // A second window in the same process (the tests) finds the class there already.
  if (!RegisterClassExW(&windowClass) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
    throw std::runtime_error("RegisterClassExW failed");
  }
}

Version versionOfThisProgram() {
  if (const auto resource = VersionResource::ofThisProgram()) {
    const auto numbers = resource->fileVersion();
    // FILEVERSION is major, minor, 0, revision.
    return {static_cast<std::int16_t>(numbers[0]), static_cast<std::int16_t>(numbers[1]),
            static_cast<std::int16_t>(numbers[3])};
  }
  // Without a resource (never in a proper build) the numbers it was made from.
  return {VELORIN_VERSION_MAJOR, VELORIN_VERSION_MINOR, VELORIN_VERSION_PATCH};
}

// Windows names an edit box after a static text just before it, never after a group box:
// each box is named by the frame it stands in. A button's own caption names it.
std::u16string_view accessibleName(const ControlLayout& layout) {
  if (layout.name == "Text1") return layoutOf("Frame1").caption;
  if (layout.name == "Text2") return layoutOf("Frame2").caption;
  return {};
}

std::optional<long> accessibleRole(ControlKind kind) {
  switch (kind) {
    case ControlKind::Button:
      return ROLE_SYSTEM_PUSHBUTTON;
    case ControlKind::Frame:
      return ROLE_SYSTEM_GROUPING;
    case ControlKind::InputBox:
    case ControlKind::ResultsBox:
      return ROLE_SYSTEM_TEXT;
  }
  return std::nullopt;
}

HFONT createTextBoxFont(UINT dpi) {
  LOGFONTW font{};
  font.lfHeight = -MulDiv(kTextBoxFont.pointSize, static_cast<int>(dpi), 72);
  font.lfWeight = kTextBoxFont.weight;
  font.lfCharSet = static_cast<BYTE>(kTextBoxFont.charset);
  font.lfOutPrecision = OUT_DEFAULT_PRECIS;
  font.lfClipPrecision = CLIP_DEFAULT_PRECIS;
  font.lfQuality = DEFAULT_QUALITY;
  const std::wstring face = toWide(kTextBoxFont.family);
  face.copy(font.lfFaceName, LF_FACESIZE - 1);
  return CreateFontIndirectW(&font);
}

}  // namespace

Form1Window::Form1Window(HINSTANCE instance) : version_(versionOfThisProgram()) {
  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
  InitCommonControlsEx(&controls);
  registerClass(instance, &Form1Window::windowProc);
  InputBox::registerClass(instance);
  ResultsBox::registerClass(instance);
  const std::wstring caption = toWide(kForm1Caption);
  window_ =
      CreateWindowExW(kExStyle, kClassName, caption.c_str(), kStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                      CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, instance, this);
  if (window_ == nullptr) throw std::runtime_error("CreateWindowExW failed");
  try {
    createControls(instance);
  } catch (...) {
    // Unhooked first: the window must not call into an object that was never made, nor end
    // the message loop of whoever reports the failure.
    SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
    DestroyWindow(window_);
    throw;
  }
  createTooltips(instance);
  applyDpi(windowDpi(window_));
  form_.Form_Load();
}

Form1Window::~Form1Window() {
  if (IsWindow(window_)) {
    ended_ = true;
    DestroyWindow(window_);
  }
  DeleteObject(textBoxFont_);
  DeleteObject(messageFont_);
}

void Form1Window::createControls(HINSTANCE instance) {
  // In table order, which is the tab order: the dialog manager walks the controls in the
  // order they were made.
  for (const ControlLayout& layout : kForm1Controls) {
    const ControlClass made = controlClass(layout);
    const std::wstring caption = toWide(layout.caption);
    HWND control = CreateWindowExW(
        made.exStyle, made.className, caption.c_str(), made.style, 0, 0, 0, 0, window_,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(made.id)), instance, nullptr);
    if (control == nullptr) throw std::runtime_error("creating a control failed");
    // The boxes answer screen readers themselves, with their text, state and selection.
    if (InputBox* input = InputBox::of(control)) {
      input->setAccessibleTexts(toWide(accessibleName(layout)), toWide(layout.tooltip));
      continue;
    }
    if (ResultsBox* results = ResultsBox::of(control)) {
      results->setAccessibleTexts(toWide(accessibleName(layout)), toWide(layout.tooltip));
      continue;
    }
    giveAccessibleObject(control, std::make_shared<FixedAccessibleTexts>(
                                      toWide(accessibleName(layout)), toWide(layout.tooltip),
                                      accessibleRole(layout.kind)));
  }
}

void Form1Window::createTooltips(HINSTANCE instance) {
  tooltip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                             WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT, CW_USEDEFAULT,
                             CW_USEDEFAULT, CW_USEDEFAULT, window_, nullptr, instance, nullptr);
  if (tooltip_ == nullptr) return;  // the window works without its tips
  for (const ControlLayout& layout : kForm1Controls) {
    if (layout.tooltip.empty()) continue;
    std::wstring tip = toWide(layout.tooltip);
    TOOLINFOW tool{};
    tool.cbSize = sizeof(tool);
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = window_;
    tool.uId = reinterpret_cast<UINT_PTR>(control(controlClass(layout).id));
    tool.lpszText = tip.data();  // copied by the tooltip
    SendMessageW(tooltip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  }
}

void Form1Window::applyDpi(UINT dpi) {
  HFONT oldTextBoxFont = textBoxFont_;
  HFONT oldMessageFont = messageFont_;
  textBoxFont_ = createTextBoxFont(dpi);
  const LOGFONTW message = messageFont(dpi);
  messageFont_ = CreateFontIndirectW(&message);
  SendMessageW(window_, WM_SETFONT, reinterpret_cast<WPARAM>(messageFont_), FALSE);
  for (const ControlLayout& layout : kForm1Controls) {
    HWND handle = control(controlClass(layout).id);
    const RECT place = pixelRect(layout, dpi);
    SetWindowPos(handle, nullptr, place.left, place.top, place.right - place.left,
                 place.bottom - place.top, SWP_NOZORDER | SWP_NOACTIVATE);
    const bool textBox =
        layout.kind == ControlKind::InputBox || layout.kind == ControlKind::ResultsBox;
    SendMessageW(handle, WM_SETFONT,
                 reinterpret_cast<WPARAM>(textBox ? textBoxFont_ : messageFont_), TRUE);
  }
  if (tooltip_ != nullptr) {
    SendMessageW(tooltip_, WM_SETFONT, reinterpret_cast<WPARAM>(messageFont_), FALSE);
  }
  DeleteObject(oldTextBoxFont);
  DeleteObject(oldMessageFont);
}

void Form1Window::show(int showCommand) {
  const UINT dpi = windowDpi(window_);
  const auto pixels = [dpi](int twips) { return twipsToPixels(twips, static_cast<double>(dpi)); };
  const SIZE outer =
      outerSize({pixels(kForm1ClientWidth), pixels(kForm1ClientHeight)}, kStyle, kExStyle, dpi);
  // Centred on the work area of the screen the window opens on, clear of the taskbar.
  MONITORINFO monitor{};
  monitor.cbSize = sizeof(monitor);
  GetMonitorInfoW(MonitorFromWindow(window_, MONITOR_DEFAULTTOPRIMARY), &monitor);
  const RECT& area = monitor.rcWork;
  const int left = area.left + std::max(0L, (area.right - area.left - outer.cx) / 2);
  const int top = area.top + std::max(0L, (area.bottom - area.top - outer.cy) / 2);
  SetWindowPos(window_, nullptr, left, top, outer.cx, outer.cy, SWP_NOZORDER | SWP_NOACTIVATE);
  // The access keys stay underlined, not only while Alt is held as Windows would have it.
  SendMessageW(window_, WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEACCEL), 0);
  ShowWindow(window_, showCommand);
  UpdateWindow(window_);
  setFocus(TextBox::Text1);
}

LRESULT CALLBACK Form1Window::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* self =
        static_cast<Form1Window*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    self->window_ = window;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto* self = reinterpret_cast<Form1Window*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (self == nullptr) return DefWindowProcW(window, message, wParam, lParam);
  return self->handleMessage(message, wParam, lParam);
}

LRESULT Form1Window::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      onCommand(LOWORD(wParam), HIWORD(wParam));
      return 0;
    case WM_ACTIVATE:
      onActivate(LOWORD(wParam) != WA_INACTIVE);
      return 0;
    case WM_SETFOCUS:
      // The window itself got the focus (Windows gives it to an activated window that has
      // none of its own): hand it on to the control that had it.
      restoreFocus();
      return 0;
    case DM_GETDEFID:
      // Asked by the dialog manager when Enter is pressed outside a push button, and, as the
      // focus moves, which button to show as the default: the focused push button, else
      // Start. (Wine's makes the button it names here the default after every Tab.)
      return MAKELRESULT(defaultButton_, DC_HASDEFID);
    case kShowDefaultButton:
      makeDefaultButton(control(defaultButton_));
      return 0;
    case WM_NEXTDLGCTL: {
      // Sent by controls that move the focus the dialog way.
      HWND next = LOWORD(lParam) != 0
                      ? reinterpret_cast<HWND>(wParam)
                      : GetNextDlgTabItem(window_, GetFocus(), wParam != 0 ? TRUE : FALSE);
      if (next != nullptr) SetFocus(next);
      return 0;
    }
    case WM_CTLCOLORSTATIC:
      // The results box is read-only, not disabled: it keeps the white of a text box.
      if (reinterpret_cast<HWND>(lParam) == control(IDC_TEXT2)) {
        HDC dc = reinterpret_cast<HDC>(wParam);
        SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
        SetBkColor(dc, GetSysColor(COLOR_WINDOW));
        return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
      }
      break;
    case WM_DPICHANGED: {
      applyDpi(HIWORD(wParam));
      const RECT& suggested = *reinterpret_cast<const RECT*>(lParam);
      SetWindowPos(window_, nullptr, suggested.left, suggested.top,
                   suggested.right - suggested.left, suggested.bottom - suggested.top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
      // Every control has moved and grown, and a frame's caption is drawn over the window's
      // own background: all of it afresh, or pieces of the old layout stay on screen.
      RedrawWindow(window_, nullptr, nullptr,
                   RDW_ERASE | RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN);
      return 0;
    }
    case WM_DESTROY:
      ended_ = true;
      PostQuitMessage(0);
      return 0;
    case WM_NCDESTROY:
      SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
      break;
    default:
      break;
  }
  return DefWindowProcW(window_, message, wParam, lParam);
}

void Form1Window::onCommand(int id, int code) {
  if (ended_) return;
  const bool pressed = code == BN_CLICKED || code == BN_DOUBLECLICKED;  // BS_NOTIFY splits them
  switch (id) {
    case IDC_TEXT1:
    case IDC_TEXT2:
      if (code == EN_SETFOCUS) onFocusArrived(control(id));
      break;
    case IDC_COMMAND1:
    case IDC_COMMAND2:
    case IDC_COMMAND3:
    case IDC_COMMAND4:
      if (code == BN_SETFOCUS) {
        onFocusArrived(control(id));
      } else if (pressed && id == IDC_COMMAND1) {
        form_.Command1_Click();
      } else if (pressed && id == IDC_COMMAND2) {
        end();
      } else if (pressed && id == IDC_COMMAND3) {
        form_.Command3_Click();
      } else if (pressed && id == IDC_COMMAND4) {
        form_.Command4_Click();
      }
      break;
    default:
      break;
  }
}

void Form1Window::onActivate(bool active) {
  if (!active) {
    HWND focus = GetFocus();
    if (focus != nullptr && IsChild(window_, focus)) savedFocus_ = focus;
    return;
  }
  restoreFocus();
}

void Form1Window::onFocusArrived(HWND control) {
  savedFocus_ = control;
  // As in a dialog, the focused push button is the one Enter presses; elsewhere, Start.
  const int id = GetDlgCtrlID(control);
  defaultButton_ = id != IDC_TEXT1 && id != IDC_TEXT2 ? id : IDC_COMMAND1;
  makeDefaultButton(this->control(defaultButton_));
  // Wine's dialog manager takes the default look from every button after a Tab into a box.
  PostMessageW(window_, kShowDefaultButton, 0, 0);
  if (restoringFocus_ > 0) return;
  if (control == this->control(IDC_TEXT1)) form_.Text1_GotFocus();
  if (control == this->control(IDC_TEXT2)) form_.Text2_GotFocus();
}

void Form1Window::restoreFocus() {
  if (savedFocus_ == nullptr || !IsWindow(savedFocus_) || GetFocus() == savedFocus_) return;
  // Disabled while a message box is open: the keys belong to the box until it closes.
  if (!IsWindowEnabled(window_)) return;
  if (IsIconic(window_)) return;  // again when it is restored, through WM_SETFOCUS
  FocusRestore restoring(restoringFocus_);
  SetFocus(savedFocus_);
}

void Form1Window::makeDefaultButton(HWND button) {
  for (const int id : {IDC_COMMAND1, IDC_COMMAND3, IDC_COMMAND4, IDC_COMMAND2}) {
    HWND each = control(id);
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(each, GWL_STYLE));
    const DWORD wanted = each == button ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
    if ((style & BS_TYPEMASK) != wanted) {
      SendMessageW(each, BM_SETSTYLE, (style & 0xFFFFu & ~static_cast<DWORD>(BS_TYPEMASK)) | wanted,
                   TRUE);
    }
  }
}

void Form1Window::end() {
  ended_ = true;
  DestroyWindow(window_);
}

HWND Form1Window::box(TextBox which) const {
  return control(which == TextBox::Text1 ? IDC_TEXT1 : IDC_TEXT2);
}

std::u16string Form1Window::text(TextBox which) const {
  HWND edit = box(which);
  const int length = GetWindowTextLengthW(edit);
  if (length <= 0) return {};
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  const int copied = GetWindowTextW(edit, text.data(), length + 1);
  text.resize(static_cast<std::size_t>(std::max(copied, 0)));
  return fromWide(text);
}

void Form1Window::setText(TextBox which, std::u16string_view text) {
  SetWindowTextW(box(which), toWide(text).c_str());
  if (which == TextBox::Text2) announcedLine_.clear();
}

void Form1Window::prependText(TextBox which, std::u16string_view text) {
  if (which == TextBox::Text2) announcedLine_.assign(text.substr(0, kAnnouncedUnits));
  // The box's own call, which puts the line on top of the log without copying the log.
  if (ResultsBox* results = ResultsBox::of(box(which))) {
    results->prepend(text);
    return;
  }
  // Any other box as an edit box: the text inserted at its start.
  HWND edit = box(which);
  const std::wstring inserted = toWide(text);
  SendMessageW(edit, EM_SETSEL, 0, 0);
  SendMessageW(edit, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(inserted.c_str()));
}

void Form1Window::setSelection(TextBox which, std::size_t start, std::size_t length) {
  HWND edit = box(which);
  const auto size = static_cast<std::size_t>(std::max(GetWindowTextLengthW(edit), 0));
  const std::size_t from = std::min(start, size);
  const std::size_t to = from + std::min(length, size - from);
  SendMessageW(edit, EM_SETSEL, static_cast<WPARAM>(from), static_cast<LPARAM>(to));
}

void Form1Window::setFocus(TextBox which) {
  HWND edit = box(which);
  if (GetFocus() != edit) SetFocus(edit);  // its EN_SETFOCUS runs the handler
}

void Form1Window::setCaption(std::u16string_view caption) {
  SetWindowTextW(window_, toWide(caption).c_str());
  // The caption changes only after a query, whose result goes to Text2, away from the focus:
  // it is announced where the user is.
  if (InputBox* input = InputBox::of(box(TextBox::Text1))) {
    input->automation().announce(queryAnnouncement(caption, announcedLine_));
  }
  announcedLine_.clear();
}

void Form1Window::msgBox(std::u16string_view prompt, int flags,
                         std::optional<std::u16string_view> title) {
  const std::wstring text = toWide(prompt);
  const std::wstring caption = toWide(title ? *title : std::u16string_view(appTitle()));
  FocusRestore restoring(restoringFocus_);
  MessageBoxW(window_, text.c_str(), caption.c_str(), static_cast<UINT>(flags));
}

std::u16string Form1Window::appTitle() const {
  return VELORIN_APP_TITLE_UTF16;
}

}  // namespace velorin::win32
