// The installer's entry: its own resources are its instance.
#include "setup.h"
#include "setupdialogs.h"

int main() { return WinMain(&setupResources, nullptr, "", 5); }
