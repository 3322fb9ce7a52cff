// The program entry: the game's own resources are its instance.
#include "resources/gameresources.h"
#include "shell/mainwindow.h"

int main() { return WinMain(&gameResources, nullptr, "", SW_SHOWNORMAL); }
