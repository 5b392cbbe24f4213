// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
// The window program on Windows as a native Win32 window: a view of the form
// model (gui/model). The controls, their texts and places are the design's
// (the same as the desktop window's), placed in pixels of a 96 DPI screen and
// scaled for the monitor's DPI. The job runs on a thread of its own, which
// posts its messages and its end to the window.
#pragma once

#include <windows.h>
// HDROP
#include <shellapi.h>

#include <atomic>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

#include "form_model.h"
#include "registry_store.h"

namespace varnex::win32gui {

// The controls' identifiers, which tests use to find them (GetDlgItem).
enum ControlId : int {
    LabelBackup = 100,
    EditBackup = 101,
    BrowseBackup = 102,
    GroupOutput = 103,
    LabelOutput = 104,
    EditOutput = 105,
    BrowseOutput = 106,
    LabelModes = 107,
    LabelForm = 108,
    FirstMode = 110,  // 110..118, the users' numbering 1..9
    FirstForm = 120,  // 120..125, "Output as" in the window's order
    SingleMemosBox = 130,
    TarvicExtensionsBox = 131,
    Utf8Box = 132,
    GroupMessages = 140,
    Pane = 141,
    StatusLine = 142,
    ProgressBar = 143,
    StatusIcon = 144,
    ExportButton = 150,
    CancelButton = 151,
    AboutButton = 152,
    OpenFolderButton = 153,
};

inline constexpr wchar_t kWindowClass[] = L"VarnexMainWindow";

// What the job's thread hands to the window: lines for the pane, the latest
// progress and, at the end, how the job ended.
struct JobMailbox {
    std::mutex lock;
    std::deque<std::string> lines;
    std::optional<ExportProgress> progress;
    form::JobEnd end;
    std::atomic<bool> stop{false};
};

struct FontDeleter {
    void operator()(HFONT font) const { DeleteObject(font); }
};
using FontHandle = std::unique_ptr<std::remove_pointer_t<HFONT>, FontDeleter>;

struct IconDeleter {
    void operator()(HICON icon) const { DestroyIcon(icon); }
};
using IconHandle = std::unique_ptr<std::remove_pointer_t<HICON>, IconDeleter>;

class MainWindow {
public:
    // backupFile: the file given on the command line (UTF-8), or empty.
    MainWindow(HINSTANCE instance, std::string backupFile);
    ~MainWindow();
    MainWindow(const MainWindow &) = delete;
    MainWindow &operator=(const MainWindow &) = delete;

    bool Create(int showCommand);
    HWND Handle() const { return window_; }
    // Enter anywhere in the window presses Export (Stop while a job runs).
    bool TranslateEnter(const MSG &message);

private:
    struct Control {
        int id;
        HWND handle;
        RECT design;  // in the design's pixels, the client's coordinates
        unsigned anchors;
    };

    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);

    void CreateControls();
    HWND AddControl(int id, const wchar_t *windowClass, const std::wstring &text, DWORD style,
                    RECT design, unsigned anchors, DWORD extendedStyle = 0);
    void ApplyFont();
    void LayOut();
    int FittingWidth(const Control &control, int width) const;
    int Scaled(int designPixels) const;
    void PlaceFromSettings();
    void KeepPlacement();

    void OnCommand(int id, int code);
    void ReadChoices();
    void ShowModel();
    void ShowStatus();
    void ShowStatusIcon(form::StatusKind kind);
    void StartOrStop();
    void TakeLines();
    void JobEnded();
    void BrowseForBackup();
    void BrowseForOutputFolder();
    void OpenFolder();
    void ShowAbout();
    void OnClose();
    void OnDrop(HDROP drop);

    std::string TextOf(int id) const;
    void SetText(int id, const std::string &utf8);
    HWND Item(int id) const { return GetDlgItem(window_, id); }

    HINSTANCE instance_;
    HWND window_ = nullptr;
    FontHandle font_;
    IconHandle statusIcon_;
    form::StatusKind statusIconKind_ = form::StatusKind::None;
    UINT dpi_ = 96;
    std::vector<Control> controls_;
    bool showingModel_ = false;
    bool closeWhenJobEnds_ = false;
    std::string startFile_;

    form::FormModel model_;
    RegistryStore settings_;
    JobMailbox mailbox_;
    std::thread job_;
};

}  // namespace varnex::win32gui
