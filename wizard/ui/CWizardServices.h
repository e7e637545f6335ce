#pragma once

class CSettingsStore;
class IClock;
class IHelpViewer;
class IMessageBox;

// The desktop services the wizard's pages use, handed to the sheet by the
// start-up so that tests can put fakes in their place.
struct CWizardServices
{
    CSettingsStore& store;
    IMessageBox& messages;
    IHelpViewer& help;
    IClock& clock;
};
