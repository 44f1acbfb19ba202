// The program's windows, each created once at start-up in a fixed order and kept for the whole run.
#pragma once

class TMainForm;
class TEditorForm;
class TAboutForm;
class TTableForm;
class TPasswordForm;
class TKerdesForm;
class TTestSetupForm;

extern TMainForm* MainForm;
extern TEditorForm* EditorForm;
extern TAboutForm* AboutForm;
extern TTableForm* TableForm;
extern TPasswordForm* PasswordForm;
extern TKerdesForm* KerdesForm;
extern TTestSetupForm* TestSetupForm;

// Creates the windows in their order (the main window first, the design surface inside it).
void CreateForms();
// Releases them in reverse order.
void DestroyForms();
