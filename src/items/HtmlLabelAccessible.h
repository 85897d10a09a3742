#pragma once

namespace veldan {

// Screen-reader access to HtmlLabel: the label is static text (its plain text is its name unless
// an accessible name is set) and each of its links is a child with the label's link role, the
// name that the label's LinkDescriber gives, its rectangle on screen, the focused state of the
// keyboard's link and a press action that activates it.
//
// Installs the accessibility factory once per process; HtmlLabel calls it when it is created.
void InstallHtmlLabelAccessibility();

}  // namespace veldan
