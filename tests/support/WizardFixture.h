#pragma once

#include "tests/support/CTestServices.h"
#include "tests/support/Fakes.h"
#include "wizard/store/CSettingsStore.h"

#include <QTemporaryDir>

#include <memory>

// A program folder of its own and fakes for the services every wizard sheet
// asks for; test classes derive from it next to QObject.
class CWizardFixture
{
protected:
    // Fresh message and help fakes and a settings store over the folder;
    // false when the folder could not be made.
    bool ResetServices()
    {
        m_messages = CFakeMessageBox();
        m_help = CFakeHelpViewer();
        m_choice = CTestServices();
        m_store =
            std::make_unique<CSettingsStore>(m_dir.path() + QLatin1Char('/'), m_machine, m_profile);
        return m_dir.isValid();
    }
    // The services with the test's choices in m_choice.
    CWizardServices Services() { return m_choice.Make(*m_store, m_messages, m_help, m_clock); }

    QTemporaryDir m_dir;
    CFakeMachineStore m_machine;
    CFakeUserProfile m_profile;
    CFakeMessageBox m_messages;
    CFakeHelpViewer m_help;
    CFakeClock m_clock;
    std::unique_ptr<CSettingsStore> m_store;
    CTestServices m_choice;
};
