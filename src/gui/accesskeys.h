#pragma once

class QDialogButtonBox;
class QWidget;

namespace zev {

// Gives the standard buttons of a dialog's button box (OK, Cancel, Close) keyboard letters that
// no other control of the dialog uses: the first free letter of the button's English name, in
// every language. Called once the dialog's other controls have their letters.
void markStandardButtons(QDialogButtonBox* buttons);

// Chinese captions show their keyboard letter in brackets ("读出(&R)"), which Qt passes on to a
// screen reader as "读出(R)". Names the labels and buttons of window that show one, and the
// fields such a label names, by the caption without it; a name set so follows a new caption.
void nameWithoutLetters(QWidget* window);
// Does it for each window as it is shown, once for the program.
void nameWindowsWithoutLetters();

} // namespace zev
