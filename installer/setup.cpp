// The installer's window, its two dialogs and the installation sequence, which runs once,
// on the first repaint of the window.
#include "setup.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "installfiles.h"
#include "installpath.h"
#include "menuentries.h"
#include "platform/desktop_open.h"
#include "platform/directories.h"
#include "platform/file_copy.h"
#include "platform/gdi.h"
#include "platform/menu_folder.h"
#include "platform/message_box.h"
#include "platform/pause.h"
#include "platform/text.h"
#include "setupdialogs.h"
#include "uninstallscript.h"

HINSTANCE hGlobalInstance = nullptr;
HWND globalhDlg = nullptr;
char installPath[256] = "";
unsigned current = 0;
int firstEntered = 1;

namespace {

// Set once the window has been closed during the installation: the copying goes on to its
// end without pauses, so that no half installation is left, but nothing more is shown.
bool closing = false;

void pause(DWORD milliseconds) {
    if (!pauseServingWindows(milliseconds)) {
        closing = true;
    }
}

void showWithDesktop(const std::string& target) {
    if (!closing) {
        openWithDesktop(target.c_str());
    }
}

// The reason of a failed call, as a sentence.
std::string reasonOf(int error) { return std::string(std::strerror(error)) + "."; }

// errno after a failed call, which some calls leave unset.
int lastError() { return errno != 0 ? errno : EIO; }

// Ends the installation with the abort message and what went wrong below it, also on the
// standard error for whoever started the installer from a terminal; the quit code says
// that it failed. Nothing more is written: no menu entry points at a game not in place.
void stopInstallation(HWND hwnd, const std::string& why) {
    if (globalhDlg) {
        DestroyWindow(globalhDlg);
        globalhDlg = nullptr;
    }
    const std::string message = "Installation not complete ... aborting\n" + why;
    std::fprintf(stderr, "installer: %s\n", message.c_str());
    MessageBoxA(hwnd, message.c_str(), "Message", MB_OK);
    PostQuitMessage(1);
}

// A file that is not there to copy is said so; else where the copy failed, and why.
std::string copyFailure(const std::string& name, int error) {
    std::error_code ignored;
    if (!std::filesystem::is_regular_file(name, ignored)) {
        return name + " is missing from " + std::filesystem::current_path(ignored).string() +
               ",\nwhere the installer copies from.";
    }
    return name + " could not be copied into " + installPath + ":\n" + reasonOf(error);
}

// What the copied files become on the desktop: the menu folder with the game's entry and
// the help page's, and a way to take it all away again. Returns why it failed, or nothing:
// the icon and the uninstall script must be in place, the menu folder may be missing.
std::string makeMenuFolder() {
    const std::string installed = installPath;
    if (!CopyFileA(iconFile, (installed + "/" + iconFile).c_str(), FALSE)) {
        return copyFailure(iconFile, lastError());
    }
    errno = 0;
    if (!writeUninstallScript(installed)) {
        return std::string(uninstallFile) + " could not be written into " + installed + ":\n" +
               reasonOf(lastError());
    }
    const std::string linkFolder =
        createMenuFolder(menuFolderName, (installed + "/" + iconFile).c_str());
    if (linkFolder.empty()) {
        // No menu folder could be made (there is no data folder): there is nowhere to put
        // the entries either, and the installation goes on without them.
        return "";
    }
    showWithDesktop(linkFolder);
    CreateLink(installed + "/" + programFile, linkFolder + "/" + gameEntryFile, "GrubzillaMites",
               LinkTarget::Program);
    CreateLink(installed + "/" + helpFile, linkFolder + "/" + helpEntryFile, "GrubzMitesHelp",
               LinkTarget::Document);
    publishMenuFolder(menuFolderName);
    return "";
}

void installationSequence(HWND hwnd) {
    DialogBoxParamA(hGlobalInstance, 1, hwnd, Install, 0);
    if (installPath[0] == '\0') {
        MessageBoxA(hwnd, "Installation not complete ... aborting", "Message", MB_OK);
        PostQuitMessage(0);
        return;
    }
    const InstallPlace place = placeInstallPath(installPath);
    if (!place.problem.empty()) {
        stopInstallation(hwnd, place.problem);
        return;
    }
    std::memcpy(installPath, place.path.c_str(), place.path.size() + 1);
    CreateDialogParamA(hGlobalInstance, 2, hwnd, DoInstall, 0);
    SendDlgItemMessageA(globalhDlg, progressBar, PBM_SETRANGE, 0,
                        static_cast<LPARAM>(installProgressEnd() << 16));
    // Every missing folder of the path is made, not only the last.
    if (!createDirectories(installPath)) {
        stopInstallation(hwnd, std::string("The folder ") + installPath + " cannot be made:\n" +
                                   reasonOf(lastError()));
        return;
    }
    current = 0;
    for (const InstallFile& file : installFiles) {
        current += file.weight;
        if (const int error = installFile(globalhDlg, file.name, nullptr, current); error != 0) {
            stopInstallation(hwnd, copyFailure(file.name, error));
            return;
        }
    }
    if (const std::string failure = makeMenuFolder(); !failure.empty()) {
        stopInstallation(hwnd, failure);
        return;
    }
    SetDlgItemTextA(globalhDlg, statusText, "Installation Complete");
    pause(3000);
    showWithDesktop(std::string(installPath) + "/" + helpFile);
    DestroyWindow(globalhDlg);
    globalhDlg = nullptr;
    PostQuitMessage(0);
}

}  // namespace

int installFile(HWND hDlg, const char* fileName, const char* apath, unsigned position) {
    SetDlgItemTextA(hDlg, statusText, (std::string("Installing: ") + fileName).c_str());
    std::string destination = std::string(installPath) + "/";
    if (apath) {
        destination += std::string(apath) + "/";
    }
    destination += fileName;
    if (!CopyFileA(fileName, destination.c_str(), FALSE)) {
        return lastError();
    }
    pause(125);
    SendDlgItemMessageA(hDlg, progressBar, PBM_SETPOS, position, 0);
    return 0;
}

INT_PTR Install(HWND hDlg, UINT message, WPARAM wParam, LPARAM /*lParam*/) {
    if (message == WM_INITDIALOG) {
        SetDlgItemTextA(hDlg, pathField, proposedInstallPath().c_str());
        return 1;
    }
    if (message != WM_COMMAND) {
        return 0;
    }
    if (LOWORD(wParam) == IDOK) {
        char field[installPathMax + 1];
        GetDlgItemTextA(hDlg, pathField, field, sizeof field);
        const std::string chosen = installPathFromField(field);
        std::memcpy(installPath, chosen.c_str(), chosen.size() + 1);
        EndDialog(hDlg, 0);
        return 1;
    }
    if (LOWORD(wParam) == IDCANCEL) {
        installPath[0] = '\0';
        EndDialog(hDlg, 0);
        return 1;
    }
    return 0;
}

INT_PTR DoInstall(HWND hDlg, UINT message, WPARAM /*wParam*/, LPARAM /*lParam*/) {
    if (message == WM_INITDIALOG) {
        globalhDlg = hDlg;
        return 1;
    }
    return 0;
}

void DrawBackGround(HWND hwnd) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT client;
    GetClientRect(hwnd, &client);
    const int h = client.bottom - client.top;
    // A window lower than 9 lines holds only the top band, whose blue takes no step.
    const int bandsToTheBottom = (h + 1) / 10;
    const int step = bandsToTheBottom > 0 ? 256 / bandsToTheBottom : 0;
    for (int k = 0, top = client.top; top < client.bottom; ++k, top += 10) {
        HBRUSH band = CreateSolidBrush(RGB(0, 0, (255 - k * step) & 0xFF));
        RECT r{client.left, top, client.right, top + 10};
        FillRect(dc, &r, band);
        DeleteObject(band);
    }
    LOGFONTA lf{};
    lf.lfHeight = 40;
    lf.lfWeight = 600;
    lf.lfItalic = 1;
    lf.lfOutPrecision = 1;
    lf.lfClipPrecision = 2;
    lf.lfQuality = 1;
    lf.lfPitchAndFamily = 12;
    std::strcpy(lf.lfFaceName, "Times New Roman");
    HFONT font = CreateFontIndirectA(&lf);
    HGDIOBJ previousFont = font ? SelectObject(dc, font) : nullptr;
    const int previousMode = SetBkMode(dc, TRANSPARENT);
    const char caption[] = "SETUP: Grubzilla-Mites";
    SetTextColor(dc, RGB(0, 0, 0));
    TextOutA(dc, 12, 16, caption, -1);
    SetTextColor(dc, RGB(255, 255, 0));
    TextOutA(dc, 8, 12, caption, -1);
    SetBkMode(dc, previousMode);
    if (font) {
        SelectObject(dc, previousFont);
        DeleteObject(font);
    }
    EndPaint(hwnd, &ps);
}

LRESULT WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE: return 0;
        case WM_DESTROY: PostQuitMessage(0); return 0;
        case WM_PAINT:
            DrawBackGround(hwnd);
            if (firstEntered) {
                firstEntered = 0;
                installationSequence(hwnd);
            }
            return 0;
        default: return DefWindowProcA(hwnd, message, wParam, lParam);
    }
}

int WinMain(HINSTANCE instance, HINSTANCE previous, const char* /*commandLine*/,
            int /*showCommand*/) {
    hGlobalInstance = instance;
    globalhDlg = nullptr;
    installPath[0] = '\0';
    firstEntered = 1;
    closing = false;
    if (!previous) {
        WNDCLASSA wc{};
        wc.style = CS_HREDRAW | CS_VREDRAW;
        wc.lpfnWndProc = WndProc;
        wc.hInstance = instance;
        wc.hbrBackground = CreateSolidBrush(RGB(192, 192, 192));
        wc.lpszClassName = "WndClassName";
        RegisterClassA(&wc);
    }
    HWND hwnd =
        CreateWindowExA(0, "WndClassName", "", WS_POPUP, 0, 0, GetSystemMetrics(SM_CXSCREEN),
                        GetSystemMetrics(SM_CYSCREEN), nullptr, 0, instance, nullptr);
    ShowWindow(hwnd, 5);
    UpdateWindow(hwnd);
    MSG msg{};
    while (GetMessageA(&msg, nullptr, 0, 0)) {
        if (!globalhDlg || !IsDialogMessageA(globalhDlg, &msg)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    }
    return static_cast<int>(msg.wParam);
}
