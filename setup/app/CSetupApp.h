#pragma once

#include "setup/ui/CSetupServices.h"

namespace setup {

// The installer with its window: runs the sheet until it closes.
class CSetupApp
{
public:
    explicit CSetupApp(const CSetupServices& services) : m_services(services) {}
    // Runs the sheet modally; the program ends when it closes, whatever
    // the outcome.
    void InitInstance();

private:
    CSetupServices m_services;
};

} // namespace setup
