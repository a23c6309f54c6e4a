#pragma once
// One installation or uninstallation of the program at a time for a user: an exclusive
// flock on a file beside the uninstall entry, held for the whole run. The system drops it
// when its holder ends, killed or not: a lock that is taken is a run still at work (whose
// entry no other run may finish or undo), a lock that is free with an unfinished entry is
// a run that died.
#include "setup/FolderWalk.h"

#include <filesystem>
#include <vector>

namespace setup {

class CSetupLock {
public:
    explicit CSetupLock(std::filesystem::path file) : file_(std::move(file)) {}
    CSetupLock(const CSetupLock&) = delete;
    CSetupLock& operator=(const CSetupLock&) = delete;
    ~CSetupLock() { Release(); }

    enum class State {
        Held,         // this run holds it
        Busy,         // another run holds it
        Unavailable,  // the file cannot be made (no room, no right): no other run can hold it either
    };
    // One attempt, without waiting; the missing folders of the file are made first.
    State TryLock();
    bool Held() const { return fd_.IsOpen(); }
    // The folders this run made for the file, outermost first (to be journaled, or removed
    // when it ends with nothing registered in them).
    const std::vector<std::filesystem::path>& Made() const { return made_; }

    // The file goes while still held: a run waiting on it then takes a new one, and the
    // folder that held it can be removed. Only a holder may remove it.
    void Unlink();
    // Ends the hold (when held, the file goes), then the folders this run made for the file
    // go when they are empty.
    void Release();

private:
    std::filesystem::path file_;
    UniqueFd fd_;
    std::vector<std::filesystem::path> made_;
};

}  // namespace setup
