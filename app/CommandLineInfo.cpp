/*
 * Classifies each argument as a switch, an unknown option or a file name in one pass. Only the
 * first file name is kept, and known switches only turn off the start-up screen.
 */
#include "app/CommandLineInfo.h"

#include "platform/AsciiText.h"

#include <filesystem>

CommandLineInfo ParseCommandLine(const std::vector<std::string>& args)
{
    CommandLineInfo info;
    bool optionsEnded = false;
    for (const std::string& arg : args) {
        const std::string flag = arg.size() > 1 ? ascii::Lower(arg.substr(1)) : std::string();
        const bool known = flag == "embedding" || flag == "automation";
        // Arguments shorter than two characters count as file names. "/x" is a switch only when
        // known, such as "/EMBEDDING".
        bool isFile = optionsEnded || arg.size() < 2 || (arg[0] != '-' && (arg[0] != '/' || !known));
        if (!isFile && arg == "--") {
            optionsEnded = true;
            continue;
        }
        if (!isFile && !known) {
            std::error_code ec;
            isFile = std::filesystem::exists(std::filesystem::path(arg), ec);
            if (!isFile)
                info.unknownOptions.push_back(arg);
        }
        if (!isFile) {
            if (known)
                info.showSplash = false;
        } else if (info.fileName.empty() && !arg.empty()) {
            info.fileName = arg;
        }
    }
    return info;
}
