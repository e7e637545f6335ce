#pragma once

#include <QLoggingCategory>

// Data file folders that could not be used ("glimmerbox.store").
Q_DECLARE_LOGGING_CATEGORY(lcStore)
