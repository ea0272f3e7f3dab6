#pragma once

#include <QString>

// `morvane compose --help`: every option of the option table with an
// example, the order of the steps and the exit statuses.
QString composeUsage();

// The lines that show how compose is called, for a bare `morvane compose`.
QString composeShortUsage();
