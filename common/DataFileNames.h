#pragma once

// The names of the files the programs keep their settings, lists and pages in.
// The file system is case-sensitive, so the installer and the wizard must
// spell each exactly alike.
constexpr char kLastRunFile[] = "lastrn.dat";
constexpr char kPhotoFoldersFile[] = "Photos.dat";
constexpr char kBackgroundFoldersFile[] = "BkGnds.dat";
constexpr char kDesktopPageFile[] = "DskMain.htm";
constexpr char kSlideShowPageFile[] = "DskLst00.htm";
constexpr char kResourceLibraryFile[] = "ReelUtil.dll";
