// The numbers of the program's resources and of the controls in its dialog templates, shared by
// the resource scripts and the code. Plain macros: the resource compiler reads this file too.
#pragma once

// Menu 1, the main window's popup menu, and its commands.
#define IDR_MAIN_MENU 1
#define IDM_ABOUT 1001
#define IDM_HIDE 1002
#define IDM_EXIT 1003
#define IDM_HELP 1004
#define IDM_SETTINGS 1007
#define IDM_BUILT_IN_SKIN 1008
#define IDM_CHOOSE_SKIN 10009
#define IDM_IMPORT 1012
// The skin submenu's place in the popup menu.
#define IDM_SKIN_SUBMENU_POSITION 3

// Pictures, icons, cursors and the built-in skin record.
#define IDB_FACE 101
#define IDCUR_POINTER 102
#define IDI_PROGRAM 103
#define IDR_SKIN_RECORD 104
#define IDB_ABOUT 105
// The built-in skin's pictures at twice the size, for screens of 175 % scaling and more.
#define IDB_FACE_2X 161
#define IDB_ABOUT_2X 162
#define IDCUR_MOVE 106
#define IDI_TRAY 107
#define IDI_BLINK 108
#define IDI_SPEAKER 111
#define IDI_FOLDER 112
#define IDB_MENU_ABOUT 113
#define IDB_MENU_HIDE 114
#define IDB_MENU_EXIT 115
#define IDB_EVENING 118
#define IDCUR_QUILL 120
#define IDB_LOGO 125
#define IDI_ADD 126
#define IDI_REMOVE 127
#define IDB_MENU_SETTINGS 128
#define IDB_MENU_SKIN 134
#define IDB_MENU_HELP 135

// The settings dialog and its pages.
#define IDD_SETTINGS 109
#define IDC_SETTINGS_TABS 1003
#define IDC_SETTINGS_LOGO 125
#define IDD_PAGE_MESSAGES 121
#define IDD_PAGE_WINDOW 122
#define IDD_PAGE_SOUNDS 123
#define IDD_PAGE_SCROLLING 124
#define IDD_PAGE_FILE_LIST 127
#define IDD_PAGE_OTHER 129
// The dialog manager's own buttons, IDOK and IDCANCEL of the system headers, for code that
// does not include them.
#define IDC_OK 1
#define IDC_CANCEL 2
// Labels whose text only a language file changes.
#define IDC_LABEL_1 1009
#define IDC_LABEL_2 1010
#define IDC_LABEL_3 1011

// Messages page.
#define IDC_ONE_RUN_PER_START 117
#define IDC_NO_YESTERDAY 118
#define IDC_SHOW_DAY 123
#define IDC_THOUSAND 1004
#define IDC_NOTIFY_TODAY 1013
#define IDC_INFORM_BEFORE 109
#define IDC_INFORM_BEFORE_SPIN 101
// Window page.
#define IDC_HIDDEN 106
#define IDC_ONCE_A_DAY 110
#define IDC_HIDE_TIPS 104
#define IDC_GRADIENT 124
#define IDC_AUTO_EXIT 107
#define IDC_EXIT_DELAY 108
#define IDC_EXIT_DELAY_SPIN 102
// Sounds page.
#define IDC_DATES_SOUND 111
#define IDC_EVENTS_SOUND 112
#define IDC_PLAY_DATES 119
#define IDC_PLAY_EVENTS 121
#define IDC_BROWSE_DATES 114
#define IDC_BROWSE_EVENTS 115
// Scrolling page.
#define IDC_AUTO_LIST 122
#define IDC_SPEED 120
// Other page.
#define IDC_USE_DESKTOP 1004
#define IDC_USE_GROUP 1005
#define IDC_USE_STARTUP 1006
#define IDC_USE_SHELL 1007
#define IDC_LANGUAGE 1008
#define IDC_LANGUAGES_FOLDER 114
// File-list page.
#define IDC_FILE_LIST 1002
#define IDC_FILE_ADD 114
#define IDC_FILE_REMOVE 115
#define IDC_FILE_OPEN 116

// The skin chooser's panel below the file dialog's own controls.
#define IDD_CHOOSER_PANEL 110
#define IDC_CHOOSER_AUTHOR_LABEL 108
#define IDC_CHOOSER_SIZE_LABEL 109
#define IDC_CHOOSER_AUTHOR 111
#define IDC_CHOOSER_SIZE 112
#define IDC_CHOOSER_MAIN_PREVIEW 114
#define IDC_CHOOSER_ABOUT_PREVIEW 115

// The entry dialog (add, change).
#define IDD_ENTRY 141
#define IDM_ADD_ENTRY 1020
// Posted by the calendar to its owner: an entry for the day in wParam (year * 10000 + month * 100 + day).
#define QV_MESSAGE_ADD_ENTRY_ON (0x8000 + 0x51)
#define IDC_ENTRY_TEXT_LABEL 1100
#define IDC_ENTRY_KIND_LABEL 1101
#define IDC_ENTRY_DAY_LABEL 1102
#define IDC_ENTRY_MONTH_LABEL 1103
#define IDC_ENTRY_YEAR_LABEL 1104
#define IDC_ENTRY_WEEKDAY_LABEL 1105
#define IDC_ENTRY_WEEK_LABEL 1106
#define IDC_ENTRY_EASTER_LABEL 1107
#define IDC_ENTRY_OFFSET_LABEL 1108
#define IDC_ENTRY_TARGET_LABEL 1109
#define IDC_ENTRY_LINE_LABEL 1110
#define IDC_ENTRY_TODAY_LABEL 1111
#define IDC_ENTRY_NEXT_LABEL 1112
#define IDC_ENTRY_TEXT 1120
#define IDC_ENTRY_KIND 1121
#define IDC_ENTRY_DAY 1122
#define IDC_ENTRY_MONTH 1123
#define IDC_ENTRY_YEAR 1124
#define IDC_ENTRY_WEEKDAY 1125
#define IDC_ENTRY_WEEK 1126
#define IDC_ENTRY_EASTER 1127
#define IDC_ENTRY_OFFSET 1128
#define IDC_ENTRY_TARGET 1129
#define IDC_ENTRY_LINE 1130
#define IDC_ENTRY_TODAY 1131
#define IDC_ENTRY_NEXT 1132
#define IDC_ENTRY_NOTE 1133
// The import dialog.
#define IDD_IMPORT 140
#define IDC_IMPORT_LINES 1201
#define IDC_IMPORT_DATES_LABEL 1202
#define IDC_IMPORT_DATES_TARGET 1203
#define IDC_IMPORT_EVENTS_LABEL 1204
#define IDC_IMPORT_EVENTS_TARGET 1205
#define IDC_IMPORT_COUNTS 1206
#define IDC_IMPORT_NOTE 1207
#define IDC_IMPORT_REFUSED_LABEL 1208
#define IDC_IMPORT_REFUSED 1209
