/*
 * Registers with the application a callback that runs the new-dial wizard through
 * RunFileNewWizard. The steps it needs are supplied as small functions bound to the current
 * document, view and main frame.
 */
#include "dialogs/qt/FileNewWizard.h"

#include "app/Accessors.h"
#include "app/CHoravelApp.h"
#include "app/qt/CMainFrame.h"
#include "app/qt/QtAppWindows.h"
#include "dialogs/NewDialCommand.h"
#include "dialogs/qt/CWizardCreationCadran.h"
#include "docview/CHoravelDoc.h"
#include "docview/CHoravelView.h"

void InstallFileNewWizard(CHoravelApp& app, QtAppWindows& windows)
{
    // windows is captured by reference, so it must outlive the application's use of the callback.
    app.SetCreationWizard([&windows] {
        CHoravelDoc* document = GetDocument();
        // Without an open document nothing runs and false is returned.
        if (!document)
            return false;
        FileNewSteps steps;
        // The wizard is modal over the main frame, and its result goes back to RunFileNewWizard.
        steps.runWizard = [document, &windows] {
            CWizardCreationCadran wizard(*document, windows.Frame());
            return wizard.DoModal();
        };
        // Each step looks up the view when it runs. Without a view it does nothing, or gives no
        // defaults.
        steps.viewDefaults = []() -> std::optional<NewDialDefaults> {
            const CHoravelView* view = GetView();
            if (!view)
                return std::nullopt;
            const CHoravelView::DefaultDimensions& dims = view->GetDefaultDimensions();
            return NewDialDefaults{view->GetDefaultPrefs(), dims.styleHeight, dims.width, dims.height};
        };
        steps.showScaleDrawing = [] {
            if (CHoravelView* view = GetView())
                view->SetDisplayMode(CHoravelView::kScaleDrawing);
        };
        steps.relayout = [] {
            if (CHoravelView* view = GetView()) {
                view->RecalcLayout(1);
                view->OnUpdate();
            }
        };
        return RunFileNewWizard(*document, steps);
    });
}
