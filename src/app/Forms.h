// The program's windows, each created once at start-up in a fixed order and kept for the whole run.
#pragma once

class TMainForm;
class TSetupForm;
class TEditorForm;
class TAboutForm;
class TTableForm;
class TPasswordForm;
class TKerdesForm;
class TTestSetupForm;
class TPictureEditForm;
class TSaveForm;
class TProtectionForm;
class TNewTypeForm;

extern TMainForm* MainForm;
extern TSetupForm* SetupForm;
extern TEditorForm* EditorForm;
extern TAboutForm* AboutForm;
extern TTableForm* TableForm;
extern TPasswordForm* PasswordForm;
extern TKerdesForm* KerdesForm;
extern TTestSetupForm* TestSetupForm;
extern TPictureEditForm* PictureEditForm;
extern TSaveForm* SaveForm;
extern TProtectionForm* ProtectionForm;
extern TNewTypeForm* NewTypeForm;

// Creates the windows in their order (the main window first, the editor settings before the design
// surface, which paints with them, the design surface inside the main window).
void CreateForms();
// Releases them in reverse order.
void DestroyForms();
