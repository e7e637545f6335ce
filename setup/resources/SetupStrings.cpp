/*
 * Holds the installer's fixed texts in one table keyed by the numbers of SetupIds.h, and
 * LoadSetupString looks a number up in it. Besides the page headings and body texts, the table
 * names each distributed file by its path relative to the distribution folder. The file entries
 * sit at 51 to 57, 101 to 126 and 151, the same ranges SetupIds.h declares for program, sample and
 * support files. An added file therefore needs both its entry here and a range there that covers
 * its number.
 */
#include "setup/resources/SetupStrings.h"

#include "common/CStringTable.h"
#include "setup/resources/SetupIds.h"

namespace {
// The table is built on the first call, not at program start, so its construction does not depend
// on the order in which other globals are initialised.
const CStringTable& Table()
{
    // As a function-local static, the table is initialised once even if the first calls race.
    static const CStringTable table = {
        {IDS_SETUP_TITLE, "Glimmerbox Installation"},
        {IDS_SETUP_INTRO,
         "Glimmerbox Wallpaper Wizard adds a slide show to your wallpaper. View your photos "
         "without interfering with your work. Pictures can be displayed as quickly or as slowly "
         "as you like.  Use this program to install Glimmerbox on your computer. Press 'Next' to "
         "continue, or 'Cancel' to exit."},
        {IDS_SETUP_READY_TEXT,
         "The preliminaries are done. Press 'Finish' to copy the software to your computer. "
         "Otherwise, press 'Cancel' to exit without making any changes."},
        {IDS_SETUP_SUCCESS, "Installation Successful!"},
        {IDS_SETUP_READY, "You're ready to install..."},
        {IDS_SETUP_PROBLEM, "Oops! There is a problem..."},
        {IDS_NO_DESKTOP_HEADING, "Are X11 and Qt WebEngine Installed?"},
        {IDS_NO_DESKTOP_TEXT,
         "The setup program did not detect a graphical desktop session (X11 or Wayland) with the "
         "web engine runtime (Qt WebEngine) on your computer. You must have a graphical desktop "
         "session (X11 or Wayland) with the web engine runtime (Qt WebEngine) to operate "
         "Glimmerbox . Click 'Cancel' to stop the installation. Glimmerbox will not work without "
         "a graphical desktop session (X11 or Wayland) and the web engine runtime (Qt "
         "WebEngine).  You can install the latest version of Qt WebEngine from your "
         "distribution's packages."},
        {IDS_SETUP_DONE_TEXT,
         "Double click the new Glimmerbox icon on your desktop to start Glimmerbox.  Thank you "
         "for trying the program! We hope you find it useful.\r\n\r\nQuorval Software"},
        {IDS_SETUP_FAILED_TEXT,
         "Glimmerbox could not be completely installed. Please notify us at "
         "support@example.com.\r\nThe following error(s) were encountered:\r\n"},
        {IDS_PLEASE_WAIT, "Please Wait..."},
        {IDS_COPYING, "Copying files... May take a few minutes."},

        // A name ending in '_' is packed; the expander knows its real name.
        {51, "DeskRee_"},
        {52, "ReelUtil.dl_"},
        {53, "DeskReel.hlp"},
        {54, "Order.do_"},
        {55, "Readme.txt"},
        {56, "DeskReel.cnt"},
        {57, "DeskHos_"},

        {101, "Bkgnds1/bkgnd1.jp_"},
        {102, "Bkgnds1/bkgnd2.jp_"},
        {103, "Bkgnds1/bkgnd3.jp_"},
        {104, "Bkgnds1/bkgnd4.jp_"},
        {105, "Bkgnds1/fog.jp_"},
        {106, "Bkgnds1/melting.jp_"},
        {107, "Bkgnds1/sandston.jp_"},
        {108, "Bkgnds1/turtle.gi_"},
        {109, "Bkgnds2/clouds.jp_"},
        {110, "Bkgnds2/lumber.jp_"},
        {111, "Bkgnds2/patches.jp_"},
        {112, "Bkgnds2/patio.jp_"},
        {113, "Bkgnds2/pink.jp_"},
        {114, "Bkgnds2/rock.jp_"},
        {115, "Bkgnds2/beach.jp_"},
        {116, "WFalls/Water1.jp_"},
        {117, "WFalls/Water2.jp_"},
        {118, "WFalls/Water3.jp_"},
        {119, "Sunsets/Sunset1.jp_"},
        {120, "Sunsets/Sunset2.jp_"},
        {121, "Sunsets/Sunset3.jp_"},
        {122, "Nature/ArchRock.jp_"},
        {123, "Nature/Boulders.jp_"},
        {124, "Nature/Garden.jp_"},
        {125, "Nature/Gulls.jp_"},
        {126, "Nature/Sheep.jp_"},

        {151, "wayland-shell-integration/libglimmerbox-layer-shell.so"},
    };
    // The reference stays valid for the rest of the program because the table is static.
    return table;
}
} // namespace

QString LoadSetupString(int id)
{
    return Table().Load(id);
}
