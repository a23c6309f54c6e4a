/*
 * Runs the File commands for one document, which the factory creates on first use. Open, DoSave
 * and SaveModified lead to the document's OnOpenDocument and OnSaveDocument. Failures are reported
 * through message boxes and the trace, and successes are recorded in recent_. Each command that
 * replaces, fills or renames the document ends with NotifyChanged. untitledGiven_ remembers the
 * default title handed out, so FrameTitle and a rolled-back File > New can tell it apart from a
 * title set since.
 */
#include "app/CSingleDocTemplate.h"

#include "app/Trace.h"
#include "app/Translation.h"
#include "platform/Encoding.h"
#include "platform/Services.h"

std::string FormatString1(std::string text, const std::string& argument)
{
    // File names are bytes: one that is not UTF-8 is still shown readably.
    if (const auto pos = text.find("%1"); pos != std::string::npos)
        text.replace(pos, 2, enc::ReadableText(argument));
    return text;
}

CSingleDocTemplate::CSingleDocTemplate(Factory factory) : factory_(std::move(factory)) {}

// The new document is given the untitled name as soon as it is made.
DocumentBase& CSingleDocTemplate::GetDocument()
{
    if (!document_) {
        document_ = factory_();
        SetUntitled(*document_);
    }
    return *document_;
}

std::string CSingleDocTemplate::UntitledName() const { return GetTranslatedString(kUntitledString); }

void CSingleDocTemplate::SetUntitled(DocumentBase& doc)
{
    untitledGiven_ = UntitledName();
    doc.SetTitle(untitledGiven_);
}

void CSingleDocTemplate::NotifyChanged()
{
    if (changed_)
        changed_();
}

bool CSingleDocTemplate::SaveModified()
{
    DocumentBase& doc = GetDocument();
    if (!doc.IsModified())
        return true;
    // The question names the file without its folder. For an unsaved document it uses the title,
    // or the untitled name when the title is empty.
    std::string name = doc.GetPathName().empty() ? doc.GetTitle() : doc.GetPathName().filename().string();
    if (name.empty())
        name = UntitledName();
    const int answer = GetServices().MessageBox(
        FormatString1(GetTranslatedString(kAskToSaveString), name), "", MB_YESNOCANCEL | MB_ICONEXCLAMATION);
    // Any answer other than Cancel or Yes, such as No, goes on without saving.
    if (answer == IDCANCEL)
        return false;
    // An untitled document asks for a name first, and cancelling that chooser also returns false.
    if (answer == IDYES)
        return DoSave(doc.GetPathName().empty());
    return true;
}

bool CSingleDocTemplate::OnFileNew(const std::function<bool()>& makeNew)
{
    DocumentBase& doc = GetDocument();
    if (!SaveModified())
        return false;
    // The current content is set aside only when makeNew is given, since only that path can roll
    // back. untitledBefore lets the rollback restore the name too.
    std::unique_ptr<DocumentBase::SetAside> kept = makeNew ? doc.PutAside() : nullptr;
    const std::string untitledBefore = untitledGiven_;
    SetUntitled(doc);
    if (!doc.OnNewDocument()) {
        Trace("[ERROR] The new document could not be made.");
        if (kept) {
            doc.TakeBack(std::move(kept));
            untitledGiven_ = untitledBefore;
        }
        // NotifyChanged runs on failure too, after the document is taken back when it was kept.
        NotifyChanged();
        return false;
    }
    const bool made = !makeNew || makeNew();
    if (!made) {
        doc.TakeBack(std::move(kept));
        untitledGiven_ = untitledBefore;
    }
    NotifyChanged();
    return made;
}

bool CSingleDocTemplate::OnFileOpen()
{
    FileDialogRequest request;
    request.filter = GetTranslatedString(kFileFilterString);
    request.defaultExtension = kDefaultExtension;
    // The chooser starts in the current document's folder when it has one.
    if (HasDocument() && !document_->GetPathName().empty())
        request.initialFolder = document_->GetPathName().parent_path();
    const auto file = GetServices().GetOpenFileName(request);
    if (!file)
        return false;
    return OpenDocumentFile(*file);
}

bool CSingleDocTemplate::OpenDocumentFile(const std::filesystem::path& file)
{
    return Open(file) == OpenResult::Opened;
}

CSingleDocTemplate::OpenResult CSingleDocTemplate::Open(const std::filesystem::path& file)
{
    DocumentBase& doc = GetDocument();
    std::error_code ec;
    // With an error code, equivalent gives false instead of throwing when either file is missing.
    // The same file only moves to the front of the recent list, with no save question.
    if (!doc.GetPathName().empty() && std::filesystem::equivalent(doc.GetPathName(), file, ec)) {
        recent_.Add(file);
        return OpenResult::Opened;
    }
    if (!SaveModified())
        return OpenResult::Cancelled;
    std::string error;
    if (!doc.OnOpenDocument(file, &error)) {
        Trace("[ERROR] Document not opened (%s): %s", file.string().c_str(), error.c_str());
        std::error_code ec;
        // missing is true only when the existence check itself succeeded and found no file. Then
        // string 560 is shown instead of kOpenFailedString.
        const bool missing = !std::filesystem::exists(file, ec) && !ec;
        const std::string text = missing ? GetTranslatedString(560) : GetTranslatedString(kOpenFailedString);
        GetServices().MessageBox(FormatString1(text, file.string()), "", MB_OK | MB_ICONEXCLAMATION);
        return OpenResult::Failed;
    }
    // The recent list takes the name the document recorded rather than the argument.
    recent_.Add(doc.GetPathName());
    NotifyChanged();
    return OpenResult::Opened;
}

bool CSingleDocTemplate::OnFileSave() { return DoSave(GetDocument().GetPathName().empty()); }

bool CSingleDocTemplate::OnFileSaveAs() { return DoSave(true); }

bool CSingleDocTemplate::DoSave(bool chooseName)
{
    DocumentBase& doc = GetDocument();
    std::filesystem::path target = doc.GetPathName();
    if (chooseName) {
        FileDialogRequest request;
        request.filter = GetTranslatedString(kFileFilterString);
        request.defaultExtension = kDefaultExtension;
        if (!target.empty()) {
            request.initialFolder = target.parent_path();
            request.initialName = target.filename().string();
        } else {
            // An untitled document proposes its title as the file name.
            request.initialName = doc.GetTitle();
        }
        const auto chosen = GetServices().GetSaveFileName(request);
        if (!chosen)
            return false;
        target = WithDefaultExtension(*chosen, kDefaultExtension);
    }
    std::string error;
    if (!doc.OnSaveDocument(target, &error)) {
        Trace("[ERROR] Document not saved (%s): %s", target.string().c_str(), error.c_str());
        GetServices().MessageBox(WithReason(FormatString1(GetTranslatedString(kSaveFailedString), target.string()), error),
                                 "", MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    // Every successful save, named or not, puts the file first in the recent list.
    recent_.Add(doc.GetPathName());
    NotifyChanged();
    return true;
}

void CSingleDocTemplate::CloseDocument()
{
    if (document_)
        document_->OnCloseDocument();
}

std::string CSingleDocTemplate::FrameTitle()
{
    DocumentBase& doc = GetDocument();
    // A title still equal to the untitled name last given gets that name again in the current
    // language. A title the user or the document set stays as it is.
    if (doc.GetPathName().empty() && doc.GetTitle() == untitledGiven_)
        SetUntitled(doc);
    return doc.GetTitle() + " - " + kAppTitle;
}

bool CSingleDocTemplate::OpenRecentFile(int index)
{
    if (index < 0 || index >= recent_.GetCount())
        return false;
    const std::filesystem::path file = recent_[index];
    const OpenResult result = Open(file);
    // Cancelled returns false but keeps the entry, and only Failed removes it.
    if (result != OpenResult::Failed)
        return result == OpenResult::Opened;
    // Saving the previous document may have moved the entry: remove it by name.
    for (int i = 0; i < recent_.GetCount(); ++i)
        if (recent_[i] == file) {
            recent_.Remove(i);
            break;
        }
    return false;
}
