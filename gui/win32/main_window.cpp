// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
#include "main_window.h"

#include <commctrl.h>
#include <shellapi.h>
#include <shobjidl.h>
#include <windowsx.h>

#include <algorithm>
#include <array>
#include <exception>
#include <utility>

#include "pane_text.h"
#include "varnex/jvbdec.h"
#include "varnex/version.h"
#include "wide_text.h"

namespace varnex::win32gui {
namespace {

using win32::Utf8FromWide;
using win32::WideFromUtf8;

// Which edges of the client a control keeps its distance to when the window
// is resized; left and right (or top and bottom) together stretch it.
enum Anchor : unsigned { AnchorLeft = 1, AnchorTop = 2, AnchorRight = 4, AnchorBottom = 8 };

// The client area as designed; the window is never smaller.
constexpr int kDesignWidth = 449;
constexpr int kDesignHeight = 407;
// Design pixels are 96-DPI pixels: Scaled multiplies by dpi_ and divides by this, so at 120 DPI
// the 449 by 407 client becomes 561 by 509, since MulDiv rounds 561.25 and 508.75 to the nearest
// whole pixel.
constexpr int kDesignDpi = 96;
// The design's font size.
constexpr int kFontPoints = 9;

// The output settings group and the messages group, in the client's
// coordinates: the controls in them are designed relative to them.
constexpr POINT kOutputGroup = {6, 42};
// The pane, the status icon, the status line and the progress bar are placed as offsets from this
// point through InGroup, so moving the messages group here moves all four with it.
constexpr POINT kMessagesGroup = {8, 295};

// How often the progress bar follows the job.
constexpr UINT kProgressTimer = 1;
// Each tick copies only the newest progress that the job stored in the mailbox; any values the job
// stored between two ticks are overwritten and never shown.
constexpr UINT kProgressIntervalMs = 100;

// What the job's thread posts to the window.
constexpr UINT kJobLinesArrived = WM_APP + 1;
// Both messages are posted, not sent, so the job's thread never waits for the window's thread;
// Handle dispatches them to TakeLines and JobEnded.
constexpr UINT kJobHasEnded = WM_APP + 2;

// The index into this array is also the index into the model's modes and the offset from FirstMode
// of the check box's control ID, so the captions must stay in the order of those modes.
constexpr std::array<const wchar_t *, form::kModeCount> kModeCaptions = {
    L"Scheduler", L"Todo", L"Reminder", L"Business", L"Personal",
    L"Contacts",  L"Memo", L"Sketch",   L"Expense"};

// Ties a radio button's caption and place to the output form it stands for; the button's control
// ID is FirstForm plus its index here, and ReadChoices and ShowModel map back through the same
// index.
struct FormButton {
    form::OutputForm form;
    const wchar_t *caption;
    RECT design;  // in the output settings group
};
// Two rows of three buttons; the positions are relative to the output group, so the Workbook
// button at 332,158 lands at 338,200 in the client after InGroup adds kOutputGroup.
constexpr std::array<FormButton, 6> kFormButtons = {{
    {form::OutputForm::PeltoraCsv, L"Peltora CSV files", {82, 135, 82 + 113, 135 + 17}},
    {form::OutputForm::ExcelCsv, L"Excel CSV files", {208, 135, 208 + 112, 135 + 17}},
    {form::OutputForm::Txt, L"TXT files", {332, 135, 332 + 80, 135 + 17}},
    {form::OutputForm::StandardFiles, L"Standard files", {82, 158, 82 + 113, 158 + 17}},
    {form::OutputForm::SpreadsheetCsv, L"Spreadsheet CSV", {208, 158, 208 + 112, 158 + 17}},
    {form::OutputForm::Workbook, L"Workbook", {332, 158, 332 + 80, 158 + 17}},
}};

// Turns a position and a size into the edges a RECT holds: Box(8, 16, 43, 13) gives left 8, top
// 16, right 51, bottom 29.
RECT Box(int x, int y, int width, int height) {
    return {x, y, x + width, y + height};
}

// Adds the group's origin to a position inside the group: InGroup(kOutputGroup, 16, 24, 84, 13)
// gives the client box from 22,66 to 106,79.
RECT InGroup(POINT group, int x, int y, int width, int height) {
    return Box(group.x + x, group.y + y, width, height);
}

// The monitor's DPI for the window: GetDpiForWindow where Windows has it
// (10, version 1607 on), the screen's otherwise.
UINT DpiOf(HWND window) {
    using GetDpiForWindowCall = UINT(WINAPI *)(HWND);
    // Looked up once per process and by name, so the program still starts where user32 has no such
    // function; in that case the pointer is null and the screen's DPI is used.
    static const auto kGetDpiForWindow =
        reinterpret_cast<GetDpiForWindowCall>(reinterpret_cast<void *>(
            GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
    if (kGetDpiForWindow != nullptr && window != nullptr) {
        const UINT dpi = kGetDpiForWindow(window);
        // A zero result, which GetDpiForWindow gives for a handle it cannot use, falls through to
        // the screen's DPI.
        if (dpi != 0) return dpi;
    }
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    // When the device reports no positive DPI, the design's 96 is used, so Scaled keeps design
    // sizes unchanged.
    return dpi > 0 ? static_cast<UINT>(dpi) : kDesignDpi;
}

std::wstring WindowText(HWND control) {
    const int length = GetWindowTextLengthW(control);
    // One extra character holds the terminating null that GetWindowTextW writes.
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    // Shrinks to the count actually copied, which can be smaller than the length asked for first;
    // a failed read yields an empty string.
    text.resize(static_cast<std::size_t>(GetWindowTextW(control, text.data(), length + 1)));
    return text;
}

// The About box's button that shows the licences over it.
constexpr int kLicencesButton = 1000;

// What varnex.exe contains and under which licences; the full texts stand
// beside the program in THIRD-PARTY-NOTICES.
constexpr wchar_t kLicencesText[] =
    L"Varnex is licensed under the Apache License, Version 2.0.\n"
    L"\n"
    L"It uses:\n"
    L"libxlsxwriter (BSD-2-Clause), for Excel workbooks, with\n"
    L"tmpfileplus (MPL-2.0)\n"
    L"zlib (Zlib licence)\n"
    L"the mingw-w64 runtime (ZPL-2.1, MIT and others) and the GCC\n"
    L"run-time libraries (GPL-3.0 with the GCC Runtime Library Exception)\n"
    L"\n"
    L"The licence texts come with Varnex: THIRD-PARTY-NOTICES beside\n"
    L"the program.";

// The About box stays open while the licences are shown over it.
HRESULT CALLBACK AboutCallback(HWND dialog, UINT notification, WPARAM button, LPARAM, LONG_PTR) {
    // Every other notification and every other button, OK among them, returns S_OK, so the task
    // dialog handles them as usual and OK closes it.
    if (notification != TDN_BUTTON_CLICKED || button != kLicencesButton) return S_OK;
    MessageBoxW(dialog, kLicencesText, L"Licences", MB_OK | MB_ICONINFORMATION);
    // S_FALSE tells the task dialog not to close after the Licences button; the licences box is
    // modal over the About box.
    return S_FALSE;
}

// Windows' own icon for a kind of status sentence; none while a job runs
// (the progress bar shows it) and while there is nothing to say.
const wchar_t *StockIconOf(form::StatusKind kind) {
    // Busy and None fall through to the null return, and ShowStatusIcon then hides the icon
    // control.
    switch (kind) {
        case form::StatusKind::Information:
            return IDI_INFORMATION;
        case form::StatusKind::Warning:
            return IDI_WARNING;
        case form::StatusKind::Error:
            return IDI_ERROR;
        case form::StatusKind::Busy:
        case form::StatusKind::None:
            break;
    }
    return nullptr;
}

// A stock icon drawn at size x size pixels: scaled down from its large
// picture by the common controls where they can (Vista on), else copied to
// that size.
IconHandle SmallStockIcon(const wchar_t *stock, int size) {
    using LoadIconWithScaleDownCall = HRESULT(WINAPI *)(HINSTANCE, PCWSTR, int, int, HICON *);
    // Resolved once, by name, from the comctl32 module already loaded in the process; when it is
    // not found the pointer stays null and the CopyImage path below is taken.
    static const auto kLoadIconWithScaleDown =
        reinterpret_cast<LoadIconWithScaleDownCall>(reinterpret_cast<void *>(
            GetProcAddress(GetModuleHandleW(L"comctl32.dll"), "LoadIconWithScaleDown")));
    HICON loaded = nullptr;
    // A failing HRESULT, or a success that still leaves no icon, also falls back to CopyImage.
    if (kLoadIconWithScaleDown != nullptr &&
        SUCCEEDED(kLoadIconWithScaleDown(nullptr, stock, size, size, &loaded)) && loaded != nullptr)
        return IconHandle(loaded);
    // CopyImage returns a new icon of the asked size that the IconHandle owns; the shared stock
    // icon from LoadIconW itself is not handed to IconHandle.
    return IconHandle(
        static_cast<HICON>(CopyImage(LoadIconW(nullptr, stock), IMAGE_ICON, size, size, 0)));
}

// Only BST_CHECKED counts; an indeterminate state reads as unchecked.
bool IsChecked(HWND button) {
    return Button_GetCheck(button) == BST_CHECKED;
}

// A COM interface released when it goes.
template <typename Interface>
class ComPointer {
public:
    // Holds one reference that it never adds to: Out hands the slot to a creating call, and the
    // destructor gives back that single reference.
    ComPointer() = default;
    ~ComPointer() {
        if (pointer_ != nullptr) pointer_->Release();
    }
    // Copying is deleted so that two owners can never release the same reference twice.
    ComPointer(const ComPointer &) = delete;
    ComPointer &operator=(const ComPointer &) = delete;
    // For calls such as CoCreateInstance or GetResult that write a new interface pointer into the
    // slot.
    Interface **Out() { return &pointer_; }
    Interface *operator->() const { return pointer_; }
    explicit operator bool() const { return pointer_ != nullptr; }

private:
    Interface *pointer_ = nullptr;
};

// A text that the shell allocated, freed when it goes.
class ShellText {
public:
    // CoTaskMemFree accepts null, so a ShellText that no call ever filled frees nothing.
    ~ShellText() { CoTaskMemFree(text_); }
    wchar_t **Out() { return &text_; }
    const wchar_t *Get() const { return text_; }

private:
    wchar_t *text_ = nullptr;
};

// The file or folder a file dialog was closed with; empty when cancelled.
std::wstring ChosenPath(IFileDialog &dialog, HWND owner) {
    // Cancelling the dialog makes Show return a failure, so a cancel and a real error both give
    // the empty path that callers read as cancelled.
    if (FAILED(dialog.Show(owner))) return {};
    ComPointer<IShellItem> item;
    if (FAILED(dialog.GetResult(item.Out())) || !item) return {};
    ShellText path;
    // SIGDN_FILESYSPATH fails for items that have no file system path; that case also gives an
    // empty result.
    if (FAILED(item->GetDisplayName(SIGDN_FILESYSPATH, path.Out())) || path.Get() == nullptr)
        return {};
    // The text is copied into the returned string before ShellText frees the shell's buffer at the
    // end of the scope.
    return path.Get();
}

void SetFolderOf(IFileDialog &dialog, const std::wstring &folder) {
    // An empty folder leaves the dialog at its own default; a folder that cannot be parsed into a
    // shell item is skipped the same way.
    if (folder.empty()) return;
    ComPointer<IShellItem> item;
    if (SUCCEEDED(SHCreateItemFromParsingName(folder.c_str(), nullptr, IID_IShellItem,
                                              reinterpret_cast<void **>(item.Out()))) &&
        item)
        dialog.SetFolder(item.operator->());
}

// Everything before the last backslash or slash: C:\data\org.jvb gives C:\data; a bare file name
// gives an empty string, which SetFolderOf ignores.
std::wstring FolderOf(const std::wstring &path) {
    const std::size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash);
}

// Runs the job on its thread: messages and progress go to the mailbox, and
// the window is told with a posted message.
void RunJob(HWND window, JobMailbox &mailbox, ExportRequest request) {
    // The export core polls this to know whether it should stop; it is a plain atomic load with no
    // lock, so the window can set the flag at any time.
    request.stopRequested = [&mailbox] { return mailbox.stop.load(); };
    // Only the latest progress is kept, under the lock; the window's timer reads it every 100 ms.
    request.progress = [&mailbox](const ExportProgress &progress) {
        const std::lock_guard guard(mailbox.lock);
        mailbox.progress = progress;
    };
    // The sink runs on the job's thread; each message is queued as a pane line under the lock and
    // shown later by TakeLines on the window's thread.
    const MessageSink sink = [window, &mailbox](std::string_view text) {
        bool first = false;
        {
            const std::lock_guard guard(mailbox.lock);
            first = mailbox.lines.empty();
            mailbox.lines.push_back(form::PaneLine(text));
        }
        // Posts only when the queue was empty, so one posted message covers a whole batch: three
        // lines queued before the window gets around to TakeLines cause a single kJobLinesArrived,
        // and the next line after TakeLines empties the queue posts again.
        if (first) PostMessageW(window, kJobLinesArrived, 0, 0);
    };
    // Exactly one of the three outcomes is filled: the core's result, a stop the user asked for,
    // or the text of a failure.
    form::JobEnd end;
    try {
        end.outcome = RunExport(request, sink);
    } catch (const ExportStopped &) {
        end.stopped = true;
    } catch (const std::exception &error) {
        end.failure = error.what();
    }
    {
        // The end is stored under the lock before kJobHasEnded is posted, so JobEnded always finds
        // it there.
        const std::lock_guard guard(mailbox.lock);
        mailbox.end = std::move(end);
    }
    // Posted after any kJobLinesArrived from this job, and posted messages arrive in order;
    // JobEnded also takes whatever lines remain.
    PostMessageW(window, kJobHasEnded, 0, 0);
}

}  // namespace

// Only stores its arguments; no window exists until Create is called.
MainWindow::MainWindow(HINSTANCE instance, std::string backupFile)
    : instance_(instance), startFile_(std::move(backupFile)) {}

MainWindow::~MainWindow() {
    // The window is gone: the job is stopped and waited for, and nothing of
    // it is shown any more.
    mailbox_.stop = true;
    // The job reads mailbox_ by reference, so the member must outlive the thread; joining here
    // waits until the job has seen the stop flag and returned.
    if (job_.joinable()) job_.join();
}

// The order matters: DPI needs the window, the controls need the DPI for their layout, the font
// needs the controls, and the model is read from the controls only once they hold their starting
// texts and checks.
bool MainWindow::Create(int showCommand) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = &MainWindow::Procedure;
    windowClass.hInstance = instance_;
    // Resource 1 is used as both the large and the small icon; the system scales it to each size.
    windowClass.hIcon = LoadIconW(instance_, MAKEINTRESOURCEW(1));
    windowClass.hIconSm = windowClass.hIcon;
    windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
    windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    windowClass.lpszClassName = kWindowClass;
    // A second Create in the same process fails here, because the class name is already
    // registered.
    if (RegisterClassExW(&windowClass) == 0) return false;
    // The window can be resized and minimised but has no maximise button.
    constexpr DWORD kStyle = WS_OVERLAPPEDWINDOW & ~WS_MAXIMIZEBOX;
    // this travels as the create parameter so that Procedure can link the handle to this object at
    // WM_NCCREATE; WS_EX_ACCEPTFILES makes Explorer drops arrive as WM_DROPFILES. The size given
    // here is replaced by PlaceFromSettings.
    window_ = CreateWindowExW(WS_EX_CONTROLPARENT | WS_EX_ACCEPTFILES, kWindowClass, L"Varnex",
                              kStyle, CW_USEDEFAULT, CW_USEDEFAULT, kDesignWidth, kDesignHeight,
                              nullptr, nullptr, instance_, this);
    if (window_ == nullptr) return false;
    // Read before CreateControls, since every later Scaled call depends on it.
    dpi_ = DpiOf(window_);
    CreateControls();
    ApplyFont();
    // Only the output directory is taken from the kept settings here; the window's size and
    // position are applied later by PlaceFromSettings.
    const form::KeptSettings kept = form::ReadKeptSettings(settings_);
    SetText(EditOutput, kept.outputDirectory);
    // A file given on the command line goes into the JVB file box; single-line edits send
    // EN_CHANGE on set text, so OnCommand reads it into the model at once.
    if (!startFile_.empty()) SetText(EditBackup, startFile_);
    ReadChoices();
    ShowModel();
    PlaceFromSettings();
    ShowWindow(window_, showCommand);
    SetFocus(Item(EditBackup));
    return true;
}

// WM_NCCREATE is the first message that carries the create parameter; messages sent before it,
// such as WM_GETMINMAXINFO, find no pointer stored yet and go to DefWindowProcW below.
LRESULT CALLBACK MainWindow::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        const auto *creation = reinterpret_cast<const CREATESTRUCTW *>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(creation->lpCreateParams));
        // CreateWindowExW has not returned yet, but Handle already uses window_, so the handle is
        // set here.
        static_cast<MainWindow *>(creation->lpCreateParams)->window_ = window;
    }
    auto *self = reinterpret_cast<MainWindow *>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self == nullptr) return DefWindowProcW(window, message, wParam, lParam);
    return self->Handle(message, wParam, lParam);
}

LRESULT MainWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND:
            // The control ID is in the low word and the notification code in the high word of
            // wParam.
            OnCommand(LOWORD(wParam), HIWORD(wParam));
            return 0;
        case WM_SIZE:
            LayOut();
            return 0;
        // The smallest frame is the scaled design client plus borders and caption, so the window
        // can never be dragged smaller than the layout needs.
        case WM_GETMINMAXINFO: {
            RECT frame = {0, 0, Scaled(kDesignWidth), Scaled(kDesignHeight)};
            AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongPtrW(window_, GWL_STYLE)),
                               FALSE, static_cast<DWORD>(GetWindowLongPtrW(window_, GWL_EXSTYLE)));
            auto *limits = reinterpret_cast<MINMAXINFO *>(lParam);
            limits->ptMinTrackSize = {frame.right - frame.left, frame.bottom - frame.top};
            return 0;
        }
        case WM_DPICHANGED: {
            // The new DPI is in the high word; the X and Y values are the same here.
            dpi_ = HIWORD(wParam);
            // The font is replaced before SetWindowPos, so the WM_SIZE that the move sends lays
            // out and measures captions with the new font.
            ApplyFont();
            const auto *suggested = reinterpret_cast<const RECT *>(lParam);
            SetWindowPos(window_, nullptr, suggested->left, suggested->top,
                         suggested->right - suggested->left, suggested->bottom - suggested->top,
                         SWP_NOZORDER | SWP_NOACTIVATE);
            // Laid out again, since the suggested size can equal the old one and then no WM_SIZE
            // follows, though every scaled position has changed.
            LayOut();
            return 0;
        }
        case WM_TIMER:
            if (wParam == kProgressTimer) {
                // Copied out under the lock, so the model and the progress bar are updated without
                // holding it.
                std::optional<ExportProgress> progress;
                {
                    const std::lock_guard guard(mailbox_.lock);
                    progress = mailbox_.progress;
                }
                if (progress) model_.JobProgress(*progress);
                // The model's permille value fits the 0 to 1000 range that CreateControls gave the
                // bar.
                SendMessageW(Item(ProgressBar), PBM_SETPOS,
                             static_cast<WPARAM>(model_.ProgressPermille()), 0);
            }
            return 0;
        case kJobLinesArrived:
            TakeLines();
            return 0;
        case kJobHasEnded:
            JobEnded();
            return 0;
        case WM_DROPFILES:
            OnDrop(reinterpret_cast<HDROP>(wParam));
            return 0;
        // WM_CLOSE is not passed to DefWindowProcW, which would destroy the window at once;
        // OnClose decides whether to ask, wait for the job or close.
        case WM_CLOSE:
            OnClose();
            return 0;
        case WM_DESTROY:
            // Ends the message loop in wWinMain, which then returns 0.
            PostQuitMessage(0);
            return 0;
        default:
            return DefWindowProcW(window_, message, wParam, lParam);
    }
}

HWND MainWindow::AddControl(int id, const wchar_t *windowClass, const std::wstring &text,
                            DWORD style, RECT design, unsigned anchors, DWORD extendedStyle) {
    // Controls start at zero size; LayOut gives them their place. The ID passed as HMENU is what
    // WM_COMMAND reports and what Item looks up.
    HWND control = CreateWindowExW(
        extendedStyle, windowClass, text.c_str(), WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0,
        window_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance_, nullptr);
    // controls_ keeps creation order, which is the Tab order, and each control's design box and
    // anchors for LayOut and the font for ApplyFont.
    controls_.push_back({id, control, design, anchors});
    return control;
}

void MainWindow::CreateControls() {
    // Made in the order of the Tab key; labels just before the control that
    // their mnemonic reaches. Groups first, so that they lie below their
    // controls.
    AddControl(GroupOutput, WC_BUTTONW, L"Output settings", BS_GROUPBOX,
               Box(kOutputGroup.x, kOutputGroup.y, 435, 246), AnchorLeft | AnchorTop | AnchorRight);
    AddControl(GroupMessages, WC_BUTTONW, L"Messages", BS_GROUPBOX,
               Box(kMessagesGroup.x, kMessagesGroup.y, 433, 69),
               AnchorLeft | AnchorTop | AnchorRight | AnchorBottom);

    // The & mnemonic makes Alt+J move the focus to the next tab stop after the label, which is the
    // JVB file box created right after it.
    AddControl(LabelBackup, WC_STATICW, L"&JVB file:", SS_LEFT, Box(8, 16, 43, 13),
               AnchorLeft | AnchorTop);
    // WS_GROUP starts a new group, so the arrow keys do not carry the focus over from earlier
    // controls.
    AddControl(EditBackup, WC_EDITW, L"", WS_TABSTOP | WS_GROUP | ES_AUTOHSCROLL,
               Box(64, 13, 347, 21), AnchorLeft | AnchorTop | AnchorRight, WS_EX_CLIENTEDGE);
    AddControl(BrowseBackup, WC_BUTTONW, L"...", WS_TABSTOP | BS_PUSHBUTTON, Box(417, 11, 25, 25),
               AnchorTop | AnchorRight);

    AddControl(LabelOutput, WC_STATICW, L"&Output directory:", SS_LEFT,
               InGroup(kOutputGroup, 16, 24, 84, 13), AnchorLeft | AnchorTop);
    AddControl(EditOutput, WC_EDITW, L"", WS_TABSTOP | WS_GROUP | ES_AUTOHSCROLL,
               InGroup(kOutputGroup, 112, 21, 273, 21), AnchorLeft | AnchorTop | AnchorRight,
               WS_EX_CLIENTEDGE);
    AddControl(BrowseOutput, WC_BUTTONW, L"...", WS_TABSTOP | BS_PUSHBUTTON,
               InGroup(kOutputGroup, 391, 19, 27, 25), AnchorTop | AnchorRight);
    AddControl(LabelModes, WC_STATICW, L"Output modes:", SS_LEFT,
               InGroup(kOutputGroup, 16, 56, 72, 13), AnchorLeft | AnchorTop);
    AddControl(LabelForm, WC_STATICW, L"Output as:", SS_LEFT,
               InGroup(kOutputGroup, 16, 136, 52, 13), AnchorLeft | AnchorTop);

    constexpr std::array<int, 3> kColumnLeft = {112, 221, 332};
    constexpr std::array<int, 3> kColumnWidth = {105, 105, 80};
    constexpr std::array<int, 3> kRowTop = {55, 78, 101};
    // column is index / 3 and row is index % 3, so the nine boxes fill three columns from the top
    // down: index 4, Personal, sits in column 1 and row 1, at 221,78 in the group.
    for (std::size_t index = 0; index < form::kModeCount; ++index) {
        const std::size_t column = index / 3;
        AddControl(FirstMode + static_cast<int>(index), WC_BUTTONW, kModeCaptions[index],
                   WS_TABSTOP | BS_AUTOCHECKBOX | (index == 0 ? WS_GROUP : 0),
                   InGroup(kOutputGroup, kColumnLeft[column], kRowTop[index % 3],
                           kColumnWidth[column], 17),
                   AnchorLeft | AnchorTop);
    }
    // One group of radio buttons: Tab reaches the chosen form, the arrow
    // keys move among them.
    for (std::size_t index = 0; index < kFormButtons.size(); ++index) {
        const RECT &in = kFormButtons[index].design;
        // Only the first radio button has WS_TABSTOP and WS_GROUP; the next control with WS_GROUP,
        // the memo box, ends the group.
        AddControl(FirstForm + static_cast<int>(index), WC_BUTTONW, kFormButtons[index].caption,
                   BS_AUTORADIOBUTTON | (index == 0 ? WS_GROUP | WS_TABSTOP : 0),
                   InGroup(kOutputGroup, in.left, in.top, in.right - in.left, in.bottom - in.top),
                   AnchorLeft | AnchorTop);
    }
    // WS_GROUP here closes the radio group begun by the first form button.
    AddControl(SingleMemosBox, WC_BUTTONW, L"Extract Memos as single files",
               WS_TABSTOP | WS_GROUP | BS_AUTOCHECKBOX, InGroup(kOutputGroup, 16, 195, 201, 17),
               AnchorLeft | AnchorTop);
    AddControl(TarvicExtensionsBox, WC_BUTTONW, L"Correct file extension of Tarvic programs",
               WS_TABSTOP | BS_AUTOCHECKBOX, InGroup(kOutputGroup, 16, 218, 257, 17),
               AnchorLeft | AnchorTop);
    AddControl(Utf8Box, WC_BUTTONW, L"Write texts as UTF-8", WS_TABSTOP | BS_AUTOCHECKBOX,
               InGroup(kOutputGroup, 280, 195, 145, 17), AnchorLeft | AnchorTop);

    // Created before Export, so Tab reaches Open Folder first and then Export.
    AddControl(OpenFolderButton, WC_BUTTONW, L"Open Folder", WS_TABSTOP | WS_GROUP | BS_PUSHBUTTON,
               Box(243, 374, 96, 25), AnchorRight | AnchorBottom);
    // BS_DEFPUSHBUTTON draws Export as the default button; the Enter key itself is caught in
    // TranslateEnter.
    AddControl(ExportButton, WC_BUTTONW, L"E&xport", WS_TABSTOP | BS_DEFPUSHBUTTON,
               Box(345, 374, 96, 25), AnchorRight | AnchorBottom);
    AddControl(CancelButton, WC_BUTTONW, L"Cancel", WS_TABSTOP | BS_PUSHBUTTON, Box(8, 374, 75, 25),
               AnchorLeft | AnchorBottom);
    AddControl(AboutButton, WC_BUTTONW, L"About", WS_TABSTOP | BS_PUSHBUTTON, Box(89, 374, 75, 25),
               AnchorLeft | AnchorBottom);

    // The pane above, the status line below it, both inside the group; the
    // progress bar at the status line's right end while a job runs.
    AddControl(Pane, WC_EDITW, L"",
               WS_TABSTOP | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL,
               InGroup(kMessagesGroup, 14, 18, 408, 28),
               AnchorLeft | AnchorTop | AnchorRight | AnchorBottom);
    // The status line's icon tells the kind of its sentence at a glance.
    AddControl(StatusIcon, WC_STATICW, L"", SS_ICON | SS_CENTERIMAGE | SS_REALSIZECONTROL,
               InGroup(kMessagesGroup, 14, 48, 16, 16), AnchorLeft | AnchorBottom);
    // Hidden until ShowStatusIcon has an icon for the kind of status.
    ShowWindow(Item(StatusIcon), SW_HIDE);
    // SS_NOPREFIX shows an & in a status sentence as itself, and SS_ENDELLIPSIS cuts a sentence
    // too long for the line with an ellipsis.
    AddControl(StatusLine, WC_STATICW, L"", SS_LEFT | SS_NOPREFIX | SS_ENDELLIPSIS,
               InGroup(kMessagesGroup, 34, 48, 388, 16), AnchorLeft | AnchorRight | AnchorBottom);
    HWND progress =
        AddControl(ProgressBar, PROGRESS_CLASSW, L"", 0, InGroup(kMessagesGroup, 302, 49, 120, 14),
                   AnchorRight | AnchorBottom);
    // A range of 0 to 1000 lets the bar take the model's permille value directly.
    SendMessageW(progress, PBM_SETRANGE32, 0, 1000);
    ShowWindow(progress, SW_HIDE);

    // The model's choices at start.
    const form::FormChoices start;
    for (std::size_t index = 0; index < form::kModeCount; ++index)
        Button_SetCheck(Item(FirstMode + static_cast<int>(index)),
                        start.modes[index] ? BST_CHECKED : BST_UNCHECKED);
    Button_SetCheck(Item(SingleMemosBox), start.singleMemos ? BST_CHECKED : BST_UNCHECKED);
    Button_SetCheck(Item(TarvicExtensionsBox),
                    start.tarvicExtensions ? BST_CHECKED : BST_UNCHECKED);
    Button_SetCheck(Item(Utf8Box), start.utf8 ? BST_CHECKED : BST_UNCHECKED);
}

// Returns the designed width, or a wider one when the caption needs it; it never makes a control
// narrower than designed. The status line is left out because it cuts long text with an ellipsis.
int MainWindow::FittingWidth(const Control &control, int width) const {
    // Labels, check boxes and radio buttons grow to fit their caption when
    // the font is wider than the designed one.
    wchar_t className[16] = {};
    // A 16-character buffer holds Static and Button; a longer class name is cut off and then
    // matches neither.
    GetClassNameW(control.handle, className, 16);
    const bool label = lstrcmpiW(className, WC_STATICW) == 0 && control.id != StatusLine;
    // BS_TYPEMASK isolates the button type from the other style bits, so group boxes and push
    // buttons are not widened.
    const LONG_PTR type = GetWindowLongPtrW(control.handle, GWL_STYLE) & BS_TYPEMASK;
    const bool choice = lstrcmpiW(className, WC_BUTTONW) == 0 &&
                        (type == BS_AUTOCHECKBOX || type == BS_AUTORADIOBUTTON);
    if (!label && !choice) return width;
    const std::wstring text = WindowText(control.handle);
    HDC context = GetDC(control.handle);
    // Without selecting the window's font the DC would measure with its default font.
    HGDIOBJ previous = SelectObject(context, font_.get());
    SIZE extent{};
    GetTextExtentPoint32W(context, text.c_str(), static_cast<int>(text.size()), &extent);
    SelectObject(context, previous);
    ReleaseDC(control.handle, context);
    // Room for the box and the gap before the caption.
    const int box = choice ? Scaled(20) : 0;
    // Example at 96 DPI: a check box caption 150 pixels wide needs 150 + 20 + 2 = 172, wider than
    // its designed 145, so 172 is used.
    return std::max(width, static_cast<int>(extent.cx) + box + Scaled(2));
}

// MulDiv multiplies in 64 bits and rounds to nearest: 17 design pixels at 120 DPI give 21.25, so
// 21.
int MainWindow::Scaled(int designPixels) const {
    return MulDiv(designPixels, static_cast<int>(dpi_), kDesignDpi);
}

// Takes the system's message font face, or Segoe UI when the metrics cannot be read, and sets its
// size to the design's 9 points at the current DPI.
void MainWindow::ApplyFont() {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof(metrics);
    LOGFONTW face{};
    if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0))
        face = metrics.lfMessageFont;
    else
        wcscpy_s(face.lfFaceName, L"Segoe UI");
    // A negative height asks for the character height in pixels: 9 points at 96 DPI give -12, at
    // 144 DPI -18.
    face.lfHeight = -MulDiv(kFontPoints, static_cast<int>(dpi_), 72);
    face.lfWidth = 0;
    // Every control gets the new font before the assignment below frees the old one, so no control
    // is left drawing with a deleted font.
    FontHandle font(CreateFontIndirectW(&face));
    for (const Control &control : controls_)
        SendMessageW(control.handle, WM_SETFONT, reinterpret_cast<WPARAM>(font.get()), TRUE);
    font_ = std::move(font);
}

void MainWindow::LayOut() {
    RECT client{};
    GetClientRect(window_, &client);
    // Growth is the client beyond the scaled design, never negative: a 700-pixel client at 96 DPI
    // gives growX 251, which moves a right-anchored button right by 251 and stretches a
    // left-and-right-anchored box by 251.
    const int growX = std::max(0L, client.right - Scaled(kDesignWidth));
    const int growY = std::max(0L, client.bottom - Scaled(kDesignHeight));
    // All moves are applied together at EndDeferWindowPos; if the begin call or any DeferWindowPos
    // fails, moves becomes null and the remaining controls are not moved.
    HDWP moves = BeginDeferWindowPos(static_cast<int>(controls_.size()));
    for (const Control &control : controls_) {
        int left = Scaled(control.design.left);
        int top = Scaled(control.design.top);
        int width = FittingWidth(control, Scaled(control.design.right) - left);
        int height = Scaled(control.design.bottom) - top;
        if (control.anchors & AnchorRight) {
            if (control.anchors & AnchorLeft)
                width += growX;
            else
                left += growX;
        }
        if (control.anchors & AnchorBottom) {
            if (control.anchors & AnchorTop)
                height += growY;
            else
                top += growY;
        }
        if (moves != nullptr)
            moves = DeferWindowPos(moves, control.handle, nullptr, left, top, width, height,
                                   SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (moves != nullptr) EndDeferWindowPos(moves);
}

void MainWindow::PlaceFromSettings() {
    // Read again here because the window's size and position in the settings are needed only for
    // placement.
    form::KeptSettings kept = form::ReadKeptSettings(settings_);
    // Sizes are kept in the design's pixels, so that they mean the same on
    // every monitor.
    if (kept.windowSize)
        kept.windowSize =
            form::Size{Scaled(kept.windowSize->width), Scaled(kept.windowSize->height)};
    // Adjusting a 100 by 100 client shows how much the borders and caption add; subtracting 100
    // leaves that extra for each axis.
    RECT frame = {0, 0, 100, 100};
    AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongPtrW(window_, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongPtrW(window_, GWL_EXSTYLE)));
    const form::Size frameExtra = {frame.right - frame.left - 100, frame.bottom - frame.top - 100};
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    // PlaceWindow gets the kept placement, the smallest client, the frame's extra and the work
    // area, and returns the frame position and client size to use.
    const form::Placement placement =
        form::PlaceWindow(kept, {Scaled(kDesignWidth), Scaled(kDesignHeight)}, frameExtra,
                          {work.left, work.top, work.right - work.left, work.bottom - work.top});
    SetWindowPos(window_, nullptr, placement.framePosition.x, placement.framePosition.y,
                 placement.clientSize.width + frameExtra.width,
                 placement.clientSize.height + frameExtra.height, SWP_NOZORDER | SWP_NOACTIVATE);
    LayOut();
}

// Keeps the client size in design pixels and the normal frame position, so the next start can
// restore them.
void MainWindow::KeepPlacement() {
    WINDOWPLACEMENT placement{};
    placement.length = sizeof(placement);
    RECT client{};
    if (!GetWindowPlacement(window_, &placement) || !GetClientRect(window_, &client)) return;
    // A minimised or maximised window keeps nothing, so the values kept from the last normal close
    // stay.
    if (placement.showCmd != SW_SHOWNORMAL) return;
    // The inverse of Scaled: a 561-pixel client at 120 DPI is kept as 449.
    const auto unscaled = [this](long pixels) {
        return MulDiv(static_cast<int>(pixels), kDesignDpi, static_cast<int>(dpi_));
    };
    form::KeepWindowPlacement(settings_, {unscaled(client.right), unscaled(client.bottom)},
                              {placement.rcNormalPosition.left, placement.rcNormalPosition.top});
}

std::string MainWindow::TextOf(int id) const {
    return Utf8FromWide(WindowText(Item(id)));
}

void MainWindow::SetText(int id, const std::string &utf8) {
    SetWindowTextW(Item(id), WideFromUtf8(utf8).c_str());
}

// Runs in wWinMain's loop before IsDialogMessageW, so Enter in any control of this window, the
// multi-line pane and other buttons among them, presses Export; returning true tells the loop to
// drop the key.
bool MainWindow::TranslateEnter(const MSG &message) {
    if (message.message != WM_KEYDOWN || message.wParam != VK_RETURN) return false;
    if (message.hwnd != window_ && !IsChild(window_, message.hwnd)) return false;
    // Sent as a click of Export, so it follows the same OnCommand path as the mouse and
    // StartOrStop decides whether anything starts or stops.
    SendMessageW(window_, WM_COMMAND, MAKEWPARAM(ExportButton, BN_CLICKED),
                 reinterpret_cast<LPARAM>(Item(ExportButton)));
    return true;
}

void MainWindow::OnCommand(int id, int code) {
    // Commands that arrive while ShowModel is setting checks and texts are ignored, so the model's
    // own changes are never read back as the user's choices.
    if (showingModel_) return;
    switch (id) {
        case EditBackup:
        case EditOutput:
            if (code == EN_CHANGE) {
                ReadChoices();
                ShowModel();
            }
            return;
        case BrowseBackup:
            BrowseForBackup();
            return;
        case BrowseOutput:
            BrowseForOutputFolder();
            return;
        case ExportButton:
            StartOrStop();
            return;
        case CancelButton:
            // Posting WM_CLOSE sends Cancel down the same path as the close box, confirmation
            // included.
            PostMessageW(window_, WM_CLOSE, 0, 0);
            return;
        case AboutButton:
            ShowAbout();
            return;
        case OpenFolderButton:
            OpenFolder();
            return;
        default:
            break;
    }
    // Other notifications, such as focus changes, leave the choices alone.
    if (code != BN_CLICKED) return;
    const bool choice =
        (id >= FirstMode && id < FirstMode + static_cast<int>(form::kModeCount)) ||
        (id >= FirstForm && id < FirstForm + static_cast<int>(kFormButtons.size())) ||
        id == SingleMemosBox || id == TarvicExtensionsBox || id == Utf8Box;
    if (!choice) return;
    ReadChoices();
    ShowModel();
}

// Copies every control's state into the model's choices; the last checked radio button sets the
// form, and with none checked the form stays as it was.
void MainWindow::ReadChoices() {
    form::FormChoices &choices = model_.Choices();
    choices.backupFile = TextOf(EditBackup);
    choices.outputDirectory = TextOf(EditOutput);
    for (std::size_t index = 0; index < form::kModeCount; ++index)
        choices.modes[index] = IsChecked(Item(FirstMode + static_cast<int>(index)));
    for (std::size_t index = 0; index < kFormButtons.size(); ++index)
        if (IsChecked(Item(FirstForm + static_cast<int>(index))))
            choices.form = kFormButtons[index].form;
    // The memo box shows the check of standard files while they are chosen;
    // only the user's own check is a choice.
    if (IsWindowEnabled(Item(SingleMemosBox)))
        choices.singleMemos = IsChecked(Item(SingleMemosBox));
    choices.tarvicExtensions = IsChecked(Item(TarvicExtensionsBox));
    choices.utf8 = IsChecked(Item(Utf8Box));
}

// showingModel_ brackets the whole update so that OnCommand ignores what these calls trigger.
void MainWindow::ShowModel() {
    showingModel_ = true;
    const form::FormChoices &choices = model_.Choices();
    const form::ControlStates states = model_.Controls();
    for (std::size_t index = 0; index < kFormButtons.size(); ++index)
        Button_SetCheck(Item(FirstForm + static_cast<int>(index)),
                        kFormButtons[index].form == choices.form ? BST_CHECKED : BST_UNCHECKED);
    // While standard files are chosen the model can check the memo box on its own; ReadChoices
    // skips the box while it is disabled, so this shown check does not replace the user's choice.
    Button_SetCheck(Item(SingleMemosBox), states.singleMemosChecked ? BST_CHECKED : BST_UNCHECKED);
    EnableWindow(Item(SingleMemosBox), states.singleMemosEnabled);
    EnableWindow(Item(TarvicExtensionsBox), states.tarvicExtensionsEnabled);
    // The same button is Stop while a job runs; StartOrStop asks the model which of the two a
    // press means.
    SetWindowTextW(Item(ExportButton), states.exportSaysStop ? L"&Stop" : L"E&xport");
    EnableWindow(Item(ExportButton), states.exportEnabled);
    EnableWindow(Item(OpenFolderButton), states.openFolderEnabled);
    // SW_SHOWNA shows the bar without activating it.
    ShowWindow(Item(ProgressBar), states.progressVisible ? SW_SHOWNA : SW_HIDE);
    ShowStatus();
    showingModel_ = false;
}

void MainWindow::ShowStatus() {
    SetWindowTextW(Item(StatusLine),
                   WideFromUtf8(form::EnglishStatusText(model_.CurrentStatus())).c_str());
    ShowStatusIcon(model_.CurrentStatus().kind);
}

void MainWindow::ShowStatusIcon(form::StatusKind kind) {
    // The same kind keeps the same icon, so repeated ShowModel calls do not reload it.
    if (kind == statusIconKind_) return;
    statusIconKind_ = kind;
    const wchar_t *stock = StockIconOf(kind);
    IconHandle icon;
    // The icon follows the DPI: 16 design pixels at 120 DPI are 20.
    if (stock != nullptr) icon = SmallStockIcon(stock, Scaled(16));
    HWND control = Item(StatusIcon);
    // The control is given the new icon, or none, before the old handle is released below.
    SendMessageW(control, STM_SETICON, reinterpret_cast<WPARAM>(icon.get()), 0);
    ShowWindow(control, icon ? SW_SHOWNA : SW_HIDE);
    // The control shows the new icon now; the old one can go.
    statusIcon_ = std::move(icon);
}

void MainWindow::StartOrStop() {
    ReadChoices();
    const std::string backup = model_.Choices().backupFile;
    // The model gets the backup file's size and decides; false means the press asked a running job
    // to stop, or no job may start with the current choices.
    if (!model_.ExportPressed(form::FileSize(backup))) {
        // A running job was asked to stop, or nothing may start.
        if (model_.StopRequested()) mailbox_.stop = true;
        ShowModel();
        return;
    }
    // Each job starts with an empty pane.
    SetWindowTextW(Item(Pane), L"");
    // The output directory is kept when a job starts, not while it is typed.
    form::KeepOutputDirectory(settings_, model_.Choices().outputDirectory);
    {
        const std::lock_guard guard(mailbox_.lock);
        mailbox_.lines.clear();
        mailbox_.progress.reset();
        mailbox_.end = {};
    }
    mailbox_.stop = false;
    SendMessageW(Item(ProgressBar), PBM_SETPOS, 0, 0);
    // The thread gets a copy of the handle and of the request, and mailbox_ by reference, which
    // the destructor's join keeps alive for the thread's whole life.
    job_ = std::thread(RunJob, window_, std::ref(mailbox_),
                       model_.Request(RegionalSettings::FromProcessLocale()));
    SetTimer(window_, kProgressTimer, kProgressIntervalMs, nullptr);
    ShowModel();
}

// Swaps the whole queue out under the lock, so the job's thread is held up only for the swap, not
// for converting and showing the lines.
void MainWindow::TakeLines() {
    std::deque<std::string> lines;
    {
        const std::lock_guard guard(mailbox_.lock);
        lines.swap(mailbox_.lines);
    }
    if (lines.empty()) return;
    std::wstring text;
    for (const std::string &line : lines) {
        // Lines are separated, not ended, by CRLF: into an empty pane the lines a and b become
        // a\r\nb; into a pane that has text they become \r\na\r\nb.
        if (GetWindowTextLengthW(Item(Pane)) > 0 || !text.empty()) text += L"\r\n";
        text += WideFromUtf8(line);
    }
    HWND pane = Item(Pane);
    const int end = GetWindowTextLengthW(pane);
    // The caret is put at the end and the text replaces that empty selection, so the lines are
    // appended; FALSE keeps the change out of the undo buffer.
    SendMessageW(pane, EM_SETSEL, static_cast<WPARAM>(end), static_cast<LPARAM>(end));
    SendMessageW(pane, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(text.c_str()));
}

void MainWindow::JobEnded() {
    // The thread has already posted its end, so the join returns soon; it must happen before
    // another job can assign job_.
    if (job_.joinable()) job_.join();
    KillTimer(window_, kProgressTimer);
    // Lines that arrived after the last kJobLinesArrived are shown before the model hears of the
    // end.
    TakeLines();
    form::JobEnd end;
    {
        const std::lock_guard guard(mailbox_.lock);
        end = std::move(mailbox_.end);
        // The last progress is given to the model before JobEnded, so the final numbers reach it
        // even when no timer tick saw them.
        if (mailbox_.progress) model_.JobProgress(*mailbox_.progress);
    }
    model_.JobEnded(end);
    ShowModel();
    // Set by OnClose when the user agreed to stop and close; the window goes only once the job has
    // ended.
    if (closeWhenJobEnds_) DestroyWindow(window_);
}

// Starts in the folder of the path in the box, with its file name filled in; with an empty box it
// starts in the folder kept from the last choice.
void MainWindow::BrowseForBackup() {
    ComPointer<IFileOpenDialog> dialog;
    if (FAILED(CoCreateInstance(CLSID_FileOpenDialog, nullptr, CLSCTX_INPROC_SERVER,
                                IID_IFileOpenDialog, reinterpret_cast<void **>(dialog.Out()))))
        return;
    const std::array<COMDLG_FILTERSPEC, 2> filters = {
        {{L"Organizer backups (*.jvb)", L"*.jvb"}, {L"All files (*.*)", L"*.*"}}};
    dialog->SetFileTypes(static_cast<UINT>(filters.size()), filters.data());
    dialog->SetOptions(FOS_FILEMUSTEXIST | FOS_PATHMUSTEXIST | FOS_FORCEFILESYSTEM);
    const std::wstring current = WindowText(Item(EditBackup));
    if (!current.empty()) {
        SetFolderOf(*dialog.operator->(), FolderOf(current));
        const std::size_t slash = current.find_last_of(L"\\/");
        dialog->SetFileName(current.substr(slash == std::wstring::npos ? 0 : slash + 1).c_str());
    } else {
        SetFolderOf(*dialog.operator->(),
                    WideFromUtf8(form::ReadKeptSettings(settings_).openFolder));
    }
    const std::wstring chosen = ChosenPath(*dialog.operator->(), window_);
    if (chosen.empty()) return;
    // The folder is kept only when a file was chosen, not on cancel.
    form::KeepOpenFolder(settings_, Utf8FromWide(FolderOf(chosen)));
    // Setting the text sends EN_CHANGE, so OnCommand reads the new file into the model.
    SetWindowTextW(Item(EditBackup), chosen.c_str());
}

void MainWindow::BrowseForOutputFolder() {
    ComPointer<IFileOpenDialog> dialog;
    if (FAILED(CoCreateInstance(CLSID_FileOpenDialog, nullptr, CLSCTX_INPROC_SERVER,
                                IID_IFileOpenDialog, reinterpret_cast<void **>(dialog.Out()))))
        return;
    // FOS_PICKFOLDERS makes the open dialog choose folders instead of files.
    dialog->SetOptions(FOS_PICKFOLDERS | FOS_PATHMUSTEXIST | FOS_FORCEFILESYSTEM);
    dialog->SetTitle(L"Please select output directory:");
    // An empty box leaves the dialog at its default folder, as SetFolderOf skips empty paths.
    SetFolderOf(*dialog.operator->(), WindowText(Item(EditOutput)));
    const std::wstring chosen = ChosenPath(*dialog.operator->(), window_);
    if (!chosen.empty()) SetWindowTextW(Item(EditOutput), chosen.c_str());
}

void MainWindow::OpenFolder() {
    const std::wstring folder = WideFromUtf8(model_.FolderToOpen());
    const auto result = reinterpret_cast<INT_PTR>(
        ShellExecuteW(window_, L"explore", folder.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    // ShellExecuteW reports success with a value above 32; on failure the model records it and the
    // status line shows it.
    if (result <= 32) {
        model_.OpenFolderFailed();
        ShowModel();
    }
}

// The task dialog shows a Licences button handled by AboutCallback; if TaskDialogIndirect fails,
// one message box shows the About text and the licences together.
void MainWindow::ShowAbout() {
    const std::wstring text = L"Varnex v" VARNEX_DISPLAY_VERSION
                              L"\n\nJVB backup conversion to TXT and CSV files\n"
                              L"by the Varnex project";
    const std::array<TASKDIALOG_BUTTON, 1> buttons = {{{kLicencesButton, L"Licences"}}};
    TASKDIALOGCONFIG about{};
    about.cbSize = sizeof(about);
    about.hwndParent = window_;
    about.hInstance = instance_;
    about.dwFlags = TDF_POSITION_RELATIVE_TO_WINDOW;
    about.dwCommonButtons = TDCBF_OK_BUTTON;
    about.pszWindowTitle = L"About Varnex";
    about.pszMainIcon = TD_INFORMATION_ICON;
    about.pszContent = text.c_str();
    about.cButtons = static_cast<UINT>(buttons.size());
    about.pButtons = buttons.data();
    about.nDefaultButton = IDOK;
    about.pfCallback = &AboutCallback;
    if (FAILED(TaskDialogIndirect(&about, nullptr, nullptr, nullptr)))
        MessageBoxW(window_, (text + L"\n\n" + kLicencesText).c_str(), L"About Varnex",
                    MB_OK | MB_ICONINFORMATION);
}

void MainWindow::OnClose() {
    // A running job stops after its current record, with its files closed;
    // the window closes when the job has ended.
    if (model_.CloseNeedsConfirmation()) {
        if (MessageBoxW(window_, L"Stop the export and close?", L"Varnex",
                        MB_YESNO | MB_ICONQUESTION) != IDYES)
            return;
        // The question box runs its own message loop, so kJobHasEnded can be handled while it is
        // open; then the job has already ended and the window closes straight away.
        if (model_.State() == form::JobState::Idle) {
            // The job ended while the question was open.
        } else {
            // The window is not destroyed yet: the job is told to stop and JobEnded destroys the
            // window when the job's end arrives.
            closeWhenJobEnds_ = true;
            model_.StopPressed();
            mailbox_.stop = true;
            ShowModel();
            return;
        }
    }
    // The placement is kept only on this path, where the window closes straight away.
    KeepPlacement();
    DestroyWindow(window_);
}

// Only the first dropped file is used; any others are ignored.
void MainWindow::OnDrop(HDROP drop) {
    // A null buffer asks for the length, which excludes the terminating null, hence the extra
    // character below.
    const UINT length = DragQueryFileW(drop, 0, nullptr, 0);
    if (length > 0) {
        std::wstring path(length + 1, L'\0');
        path.resize(DragQueryFileW(drop, 0, path.data(), length + 1));
        SetWindowTextW(Item(EditBackup), path.c_str());
    }
    // The drop's memory is released whether or not a path was read.
    DragFinish(drop);
}

}  // namespace varnex::win32gui
