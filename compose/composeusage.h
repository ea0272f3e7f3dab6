#pragma once

#include <QString>

// `morvane compose --help`: every option with an example, the order of the
// steps and the exit statuses.
QString composeUsage();
