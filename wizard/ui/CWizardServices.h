#pragma once

class CSettingsStore;
class IActiveDesktop;
class IClock;
class IColorChooser;
class IHelpViewer;
class IMessageBox;
class IUrlLauncher;

// The desktop services the wizard's pages use, handed to the sheet by the
// start-up so that tests can put fakes in their place.
struct CWizardServices
{
    CSettingsStore& store;
    IMessageBox& messages;
    IHelpViewer& help;
    IClock& clock;
    // The desktop's web wallpaper; null when there is none (no desktop host
    // is installed), and then no desktop update can succeed.
    IActiveDesktop* activeDesktop = nullptr;
    // Opens web addresses; null when nothing can, as if no browser were set up.
    IUrlLauncher* urls = nullptr;
    // Picks colours for the colour pages; null leaves only the named colours.
    IColorChooser* colors = nullptr;
};
