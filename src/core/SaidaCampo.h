#pragma once
#include <functional>

class QWidget;

// Runs acao each time campo loses the focus to another control of the window
// (not to a message box or another window), while campo is enabled, shown
// and, for an edit, not read-only: the exit handler of a field. A focus taken
// back by acao itself does not run it again.
void AoSairDoCampo(QWidget* campo, std::function<void()> acao);
