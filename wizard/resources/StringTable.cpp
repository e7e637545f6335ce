/*
 * Keeps the wizard's texts in one table and answers lookups by number through LoadString. The
 * table maps each number from ResourceIds.h to its text. Table() builds it once, as a
 * function-local static, on the first lookup, and every later call shares it. Some entries are
 * plain messages and page texts, some are names of settings sections and values, some are format
 * texts with "%s" and "%d" conversions, and some are page templates with placeholders between
 * dollar signs, such as $BODY_OPT$.
 */
#include "wizard/resources/StringTable.h"

#include "common/CStringTable.h"
#include "wizard/resources/ResourceIds.h"

namespace {
// Because the table is a function-local static, it is made on the first call. C++11 makes that
// start-up thread-safe, and no order of static initialisation between files can reach it before it
// exists.
const CStringTable& Table()
{
    // The format texts fill their conversions in order. IDS_FRAME_TEXT takes a name, then top,
    // left, height and width, then a source. IDS_PHOTO_LINE takes an index, a path and four
    // numbers. Moving a "%s" or a "%d" here changes which argument lands where.
    // IDS_MSG_SAVE_FAILED uses QString's %1 and %2 instead, filled by arg(). IDS_FILES_SECTION
    // names the profile section that CSettingsStore reads its folder overrides from, so renaming
    // it loses the values already saved under it.
    static const CStringTable table = {
        {IDS_WIZARD_NAME, "Glimmerbox Wallpaper Wizard"},
        {IDS_INTRO_TEXT,
         "Glimmerbox adds a slide show to your desktop wallpaper. It sizes and positions your "
         "photos exactly the way you want. Your photos change at whatever interval you specify. "
         "Glimmerbox  creates wallpaper that displays all your photos but leaves room for your "
         "work."},
        {IDS_FINAL_TEXT,
         "Click the 'Finish' button to create your wallpaper. Click 'Back' to review your work, "
         "or 'Cancel' to exit without changing your desktop. "},
        {IDS_UPDATED_TEXT,
         "Your desktop has been updated. Toggle the slide show by right clicking your desktop "
         "anywhere outside the photo area. Select 'Active Desktop' from the pop-up menu and "
         "check or uncheck the 'View As Web Page' menu item."},
        {IDS_POSITION_TEXT,
         "Press the 'Change' button to create a 'picture frame' for your photos.  You can put a "
         "picture frame anywhere on your desktop and you can size it how ever you want. Your "
         "photos will display as close as possible to the size of your picture frame. "},
        {IDS_REGISTRY_KEY, "Quorval Software"},
        {IDS_FILES_SECTION, "Files"},
        {IDS_WEBPAGE_VALUE, "WebPage"},
        {IDS_PHOTOS_KEY, "Photos"},
        {IDS_BKGNDS_KEY, "BkGnds"},
        {IDS_NO_PHOTOS_TEXT,
         "You did not select any photos to display.  You select photos by double clicking their "
         "names.  A check mark will appear next to all photos you select.  If you double click a "
         "photo again, it will deselect. Please go back and select some photos."},
        {IDS_LASTRUN_VALUE, "LastRun"},
        {IDS_DESKTOP_TEMPLATE, "<HTML><HEAD><TITLE>Glimmerbox Desktop Wizard</TITLE></HEAD><BODY "
                               "$BODY_OPT$></BODY></HTML>"},
        {IDS_FRAME_TEXT,
         "<IFRAME NAME=\"%s\" ALLOWTRANSPARENCY STYLE=\"position: absolute; top: %d; left: %d; "
         "height: %d; width: %d\" SRC=\"%s\" ></IFRAME>"
         "<!-- $Glimmerbox$: the Glimmerbox Wallpaper Wizard shows your photos in the frame "
         "above. Delete this comment if you want the wizard to add one more picture frame the "
         "next time it runs. --></BODY>"},
        {IDS_PHOTO_LINE, "myPics[%d] = new DskImg('%s', %d, %d, %d, %d);"},
        {IDS_SCRIPTS_KEY, "Scripts"},
        {IDS_MSG_PROGRAM_FOLDER,
         "There is a problem writing to the application directory.  Your work will not be "
         "saved.  Either grant write privileges to this directory, or modify the registry to use "
         "a different directory.  See the help file for more information."},
        {IDS_MSG_BAD_SETTING,
         "A registry setting for the Glimmerbox program is invalid. Glimmerbox will change this "
         "setting to a default value and continue."},
        {IDS_READY_TITLE, "Now Ready to Update your Desktop..."},
        {IDS_UPDATED_TITLE, "Enjoy your photos!"},
        {IDS_SLIDESHOW_TEMPLATE,
         "<HTML><HEAD><TITLE>Photo Selections</TITLE><SCRIPT "
         "SRC='res://$JAVA_SRC$/#104'></SCRIPT><SCRIPT>$PIC_LIST$$INITPAGE$($DAYNUM$, "
         "$INTERVAL$, $TRANSITION$);</SCRIPT></HEAD><BODY BGCOLOR='$COLOR$' "
         "onLoad=SetDoc()><IMG NAME='PicShow' BORDER='1'></BODY></HTML>"},
        {IDS_FULL_HEADING, "A Desktop Vistaloom"},
        {IDS_MERGED_TITLE, "Did it work?"},
        {IDS_MERGED_TEXT,
         "There are a few wallpapers that do not work with Glimmerbox. If your photos are not "
         "displaying correctly, run Glimmerbox again. This time, choose either a solid "
         "background or a pattern.  Otherwise, if everything is OK, enjoy your photos!   "},
        {IDS_FAILED_TITLE, "There is a problem..."},
        {IDS_FAILED_TEXT,
         "Your desktop could not be updated. Try closing other applications and running "
         "Glimmerbox again with different options."},
        {IDS_MSG_SAVE_FAILED,
         "Glimmerbox could not save the file %1 (%2).  The file keeps what it held before, so "
         "the changes you made this time will not be remembered.  Make sure that the folder can "
         "be written and that the disk is not full."},
    };
    return table;
}
} // namespace

QString LoadString(int id)
{
    // The text comes back by value, so a caller can change its copy without touching the table.
    return Table().Load(id);
}
