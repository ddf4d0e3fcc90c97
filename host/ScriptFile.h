#pragma once
// A screen script named on the command line (--script FILE): read whole as
// Values.h allows, a pipe included (a missing file, a folder, more than the
// size limit: UsageError, exit 2) and parsed by the screen runner (a step that
// cannot be read: ScriptError, exit 4, as a step that cannot run).
#include "host/ScreenScript.h"

#include <QStringList>

#include <string>
#include <vector>

namespace vexor::host {

std::vector<ScriptStep> loadScript(const std::string &path, const QStringList &extraVerbs = {});

} // namespace vexor::host
