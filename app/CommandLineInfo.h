#pragma once
// The program's command line: a document to open, and the switches that mean the program
// was started by another program rather than by the user.
#include <string>
#include <vector>

struct CommandLineInfo {
    // A file name to open (bytes, as the system gave them); empty: a new document.
    std::string fileName;
    // Cleared by "/Embedding" or "/Automation" (or with "-", any case): no start-up screen.
    bool showSplash = true;
    // Arguments beginning with "-" that are no switch and name no file: the user is told.
    std::vector<std::string> unknownOptions;
};

// The arguments after the program's name. The first one that is not a switch is the file;
// "/..." that names no switch is a path, "-..." a file when one has that name, and every
// argument after "--" is a file name.
CommandLineInfo ParseCommandLine(const std::vector<std::string>& args);
