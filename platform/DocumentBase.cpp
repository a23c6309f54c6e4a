/*
 * Drives a document's life cycle over an Archive: opening reads a file into a loading archive and
 * lets Serialize fill the document, saving serializes into a storing archive capped at
 * MaxFileBytes and writes it atomically, and path, title and modified flag change only after the
 * step succeeds.
 */
#include "platform/DocumentBase.h"

#include "platform/Encoding.h"

bool DocumentBase::OnNewDocument()
{
    DeleteContents();
    SetModifiedFlag(false);
    path_.clear();
    return true;
}

bool DocumentBase::OnOpenDocument(const std::filesystem::path& path, std::string* error)
{
    std::string why;
    // The same MaxFileBytes caps reading here and storing in OnSaveDocument, so a file this saves
    // stays within the size it may be opened at.
    auto archive = LoadArchiveFile(path, GetClassRegistry(), &why, MaxFileBytes());
    if (!archive) {
        if (error)
            *error = why;
        return false;
    }
    try {
        Serialize(*archive);
    } catch (const ArchiveException& e) {
        if (error)
            *error = e.what();
        return false;
    }
    OnLoaded();
    SetPathName(path);
    SetModifiedFlag(false);
    return true;
}

bool DocumentBase::OnSaveDocument(const std::filesystem::path& path, std::string* error)
{
    Archive archive = Archive::ForStoring();
    archive.SetStoringLimit(MaxFileBytes());
    try {
        Serialize(archive);
    } catch (const ArchiveException& e) {
        if (error)
            *error = e.what();
        return false;
    }
    if (!SaveArchiveFile(archive, path, error))
        return false;
    SetPathName(path);
    SetModifiedFlag(false);
    return true;
}

void DocumentBase::OnCloseDocument() { DeleteContents(); }

void DocumentBase::SetPathName(const std::filesystem::path& path, bool keepTitle)
{
    path_ = path;
    // The name is bytes; the title is text, readable even when the name is not UTF-8.
    if (!keepTitle)
        title_ = enc::ReadableText(path.filename().string());
}

void DocumentBase::PutAsideBase(SetAside& kept) const
{
    kept.title = title_;
    kept.path = path_;
    kept.modified = modified_;
}

void DocumentBase::TakeBackBase(const SetAside& kept)
{
    title_ = kept.title;
    path_ = kept.path;
    modified_ = kept.modified;
}

std::unique_ptr<DocumentBase::SetAside> DocumentBase::PutAside()
{
    auto kept = std::make_unique<SetAside>();
    PutAsideBase(*kept);
    return kept;
}

void DocumentBase::TakeBack(std::unique_ptr<SetAside> kept)
{
    // A null kept leaves title, path and modified flag unchanged.
    if (kept)
        TakeBackBase(*kept);
}
