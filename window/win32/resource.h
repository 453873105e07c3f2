#pragma once

// Shared by the resource script and the program. Start and Exit carry the ids the dialog
// manager gives Enter and Esc, so that the system's own keyboard handling presses them.
#define IDI_VELORIN 100

#define IDC_TEXT1 1001
#define IDC_TEXT2 1002
#define IDC_COMMAND1 1 /* IDOK */
#define IDC_COMMAND2 2 /* IDCANCEL */
#define IDC_COMMAND3 1003
#define IDC_COMMAND4 1004
#define IDC_FRAME1 1005
#define IDC_FRAME2 1006
