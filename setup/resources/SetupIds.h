#pragma once

// The installer's numbered resources. Strings keep their numbers, pictures
// are ":/bitmaps/<number>.svg" in the installer's picture resources.

constexpr int IDS_SETUP_TITLE = 1;
constexpr int IDS_SETUP_INTRO = 2;
constexpr int IDS_SETUP_READY_TEXT = 3;
constexpr int IDS_SETUP_SUCCESS = 4;
constexpr int IDS_SETUP_READY = 5;
constexpr int IDS_SETUP_PROBLEM = 6;
constexpr int IDS_NO_DESKTOP_HEADING = 7;
constexpr int IDS_NO_DESKTOP_TEXT = 8;
constexpr int IDS_SETUP_DONE_TEXT = 9;
constexpr int IDS_SETUP_FAILED_TEXT = 10;
constexpr int IDS_PLEASE_WAIT = 11;
constexpr int IDS_COPYING = 12;

// The distribution's files, expanded in ascending order: the program files
// into the install folder, then the samples into their sub-folders, then
// the support files into theirs. A support file serves one kind of session
// only (the Wayland shell plugin): a distribution built without it still
// installs.
constexpr int IDS_PROGRAM_FILE_FIRST = 51;
constexpr int IDS_PROGRAM_FILE_LAST = 57;
constexpr int IDS_SAMPLE_FILE_FIRST = 101;
constexpr int IDS_SAMPLE_FILE_LAST = 126;
constexpr int IDS_SUPPORT_FILE_FIRST = 151;
constexpr int IDS_SUPPORT_FILE_LAST = 151;

constexpr int IDD_SETUP_ERROR = 106;
constexpr int IDD_SETUP_INFO = 107;
constexpr int IDD_SETUP_FOLDER = 108;
constexpr int IDD_SETUP_READ = 109;
constexpr int IDD_SETUP_LAST = 110;

constexpr int IDI_SETUP = 101;
constexpr int IDB_INFO_SLIDE_FIRST = 103; // 103 to 107: the introduction's slide show
constexpr int IDB_INFO_BANNER = 108;
constexpr int IDB_SETUP_BACKGROUND = 109;
constexpr int IDB_FOLDER = 110;
constexpr int IDB_READY = 111;
constexpr int IDB_SUCCESS = 112;
constexpr int IDB_FAILURE = 113;

// The help topic every help request of the installer opens.
constexpr int IDH_SETUP_CONTENTS = 1;
