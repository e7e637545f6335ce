#pragma once

// The wizard's resource numbers. Help topics, page jumps and the values stored
// in lastrn.dat use them, so they keep their values.

// Dialog templates.
constexpr int IDD_INTRO = 107; // also the final page
constexpr int IDD_SELECT = 110;
constexpr int IDD_POSITION = 111;
constexpr int IDD_BACKGROUND = 112;
constexpr int IDD_SCHEDULE = 113;
constexpr int IDD_FOLDER_MANAGER = 146;
constexpr int IDD_RESELECT = 147;
constexpr int IDD_FRAME_PLACEMENT = 148;
constexpr int IDD_FIND_FOLDERS = 152;
constexpr int IDD_OPTION = 153;
constexpr int IDD_SOLID = 154;
constexpr int IDD_FRAME_COLOR = 155;

// Bitmaps, icons and cursors.
constexpr int IDI_PROGRAM = 128;
constexpr int IDB_HEADER_PORTRAIT = 130;
constexpr int IDB_HEADER_TOP = 132;
constexpr int IDB_HEADER_POSITION = 133;
constexpr int IDB_HEADER_SIDE = 134;
constexpr int IDB_HEADER_BOTTOM = 135;
constexpr int IDB_STOP = 142;
constexpr int IDB_CELEBRATION = 143;
constexpr int IDI_FIND = 153;
constexpr int IDB_PHOTO_IMAGES = 159;
constexpr int IDB_PATTERN_IMAGES = 161;
constexpr int IDB_BANNER = 163;
constexpr int IDB_WHITE_PANEL = 174;
constexpr int IDC_HAND = 180;
// The hand cursor points with the tip of its index finger.
constexpr int IDC_HAND_HOTSPOT_X = 12;
constexpr int IDC_HAND_HOTSPOT_Y = 0;

// Menus.
constexpr int IDR_TREE_MENU = 173;
constexpr int IDR_PIN_MENU = 176;

// Controls shared by the page templates.
constexpr int IDC_HEADER = 1003;
constexpr int IDC_DESCRIPTION = 1004;
constexpr int IDC_HEADING = 1005;

// Controls of single pages and dialogs.
constexpr int IDC_TREE = 1010;
constexpr int IDC_ADD = 1011;
constexpr int IDC_SELECTED = 1012;
constexpr int IDC_CHANGE = 1014;
constexpr int IDC_SCHED_EACH_START = 1018;
constexpr int IDC_SCHED_FIRST_DAILY = 1019;
constexpr int IDC_SCHED_INTERVAL = 1020;
constexpr int IDC_INTERVAL = 1021;
constexpr int IDC_INTERVAL_SPIN = 1022;
constexpr int IDC_PREVIEW = 1023;
constexpr int IDC_FOLDER_COUNT = 1027;
constexpr int IDC_FRAME_TEXT = 1033;
constexpr int IDC_SWATCH = 1034; // also the screen miniature
constexpr int IDC_CURRENT_FOLDER = 1037;
constexpr int IDC_FOUND = 1038;
constexpr int IDC_START = 1039;
constexpr int IDC_UNIT = 1041;
constexpr int IDC_BK_SOLID = 1042;
constexpr int IDC_BK_PATTERN = 1043;
constexpr int IDC_BK_WALLPAPER = 1044;
constexpr int IDC_COLOR_LIST = 1045;
constexpr int IDC_CUSTOM = 1046;
constexpr int IDC_RENAME = 1049;
constexpr int IDC_BANNER = 1051;
constexpr int IDC_LINE = 1054;
constexpr int IDC_EFFECTS = 1062;

// Buttons of the folder manager.
constexpr int IDC_NEW = 3;
constexpr int IDC_FIND = 4;
constexpr int IDC_HIDE = 5;

// Commands.
constexpr int ID_HIDE_REQUEST = 5; // the picture tree's Hide request to its owner
constexpr int ID_TREE_SELECT = 32804;
constexpr int ID_TREE_RENAME = 32805;
constexpr int ID_TREE_HIDE = 32806;
constexpr int ID_HELP_PIN_CORNER = 32818;
constexpr int ID_HELP_INDEX = 57666;
constexpr int ID_HELP_FINDER = 57667;
constexpr int ID_HELP = 57670;

// Strings.
constexpr int IDS_WIZARD_NAME = 1;
constexpr int IDS_INTRO_TEXT = 4;
constexpr int IDS_FINAL_TEXT = 5;
constexpr int IDS_UPDATED_TEXT = 6;
constexpr int IDS_POSITION_TEXT = 7;
constexpr int IDS_REGISTRY_KEY = 8;
constexpr int IDS_FILES_SECTION = 9;
constexpr int IDS_WEBPAGE_VALUE = 10;
constexpr int IDS_PHOTOS_KEY = 11;
constexpr int IDS_BKGNDS_KEY = 12;
constexpr int IDS_NO_PHOTOS_TEXT = 15;
constexpr int IDS_LASTRUN_VALUE = 16;
constexpr int IDS_DESKTOP_TEMPLATE = 17;
constexpr int IDS_FRAME_TEXT = 18;
constexpr int IDS_PHOTO_LINE = 19;
constexpr int IDS_SCRIPTS_KEY = 20;
constexpr int IDS_MSG_PROGRAM_FOLDER = 21;
constexpr int IDS_MSG_BAD_SETTING = 22;
constexpr int IDS_READY_TITLE = 23;
constexpr int IDS_UPDATED_TITLE = 24;
constexpr int IDS_SLIDESHOW_TEMPLATE = 25;
constexpr int IDS_FULL_HEADING = 26;
constexpr int IDS_MERGED_TITLE = 27;
constexpr int IDS_MERGED_TEXT = 28;
constexpr int IDS_FAILED_TITLE = 29;
constexpr int IDS_FAILED_TEXT = 30;
// Our own: a settings file or folder list that could not be saved as the
// wizard closes. %1 is the file, %2 the reason.
constexpr int IDS_MSG_SAVE_FAILED = 31;
