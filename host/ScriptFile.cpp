#include "host/ScriptFile.h"

#include "host/Command.h"
#include "host/Values.h"

namespace vexor::host {

std::vector<ScriptStep> loadScript(const std::string &path, const QStringList &extraVerbs)
{
    QByteArray text;
    try {
        // A pipe will do: scripts are often given as <(printf ...).
        text = readInputFile(QString::fromStdString(path), false);
    } catch (const BadValue &e) {
        throw UsageError(std::string("--script: ") + e.what());
    }
    try {
        return parseScript(QString::fromUtf8(text), extraVerbs);
    } catch (const std::runtime_error &e) {
        throw ScriptError(e.what());
    }
}

} // namespace vexor::host
