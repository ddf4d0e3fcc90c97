#pragma once
// Replaces the database files of a folder by a new set made beside them, so
// that a process killed at any step leaves the old set or the new one whole.
//
//     FolderSwap swap(folder);             // a build folder of its own
//     ...create the files in swap.buildFolder()...
//     swap.swapIn();                       // or the destructor removes them
//
// The new set is made in `.vexor-new-*` inside the folder, held by this
// object; renaming it to `.vexor-swap` is the point after which the new set
// wins: the files are then moved in one by one, each first losing the old
// file's journals, and whoever finds `.vexor-swap` next (finishCutShort, run
// before a folder is opened) finishes the moves. A build folder that no live
// process holds was left by a kill, and the next FolderSwap removes it.
//
// Errors are db::Error naming the file and the system's reason.
#include <QString>

namespace vexor::hostdb {

class FolderSwap {
public:
    // Removes the build folders that kills left in `folder`, then makes one.
    explicit FolderSwap(const QString &folder);
    ~FolderSwap();
    FolderSwap(const FolderSwap &) = delete;
    FolderSwap &operator=(const FolderSwap &) = delete;

    const QString &buildFolder() const { return m_build; }
    // Puts every file of the build folder in place of the folder's own.
    void swapIn();

    // Finishes a swap that a kill cut short after its point of no return.
    static void finishCutShort(const QString &folder);
    // Whether a swap cut short holds a new set for `folder`.
    static bool pending(const QString &folder);
    // Removes the build folders that no live process holds.
    static void removeAbandonedBuilds(const QString &folder);

private:
    QString m_folder;
    QString m_build;
    int m_buildLock = -1; // held while this process builds there
    bool m_swapped = false;
};

} // namespace vexor::hostdb
