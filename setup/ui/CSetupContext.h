#pragma once

class CInstallEngine;
class IWizardFrame;

namespace setup {

struct CSetupChoices;
struct CSetupServices;

// What every installer page is built with: the frame it asks for buttons,
// the install engine, the choices the pages write and read in place of
// reaching one another, and the system services.
struct CSetupContext
{
    IWizardFrame& frame;
    CInstallEngine& engine;
    CSetupChoices& choices;
    const CSetupServices& services;
};

} // namespace setup
