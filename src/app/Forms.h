// The program's windows, each created once at start-up in a fixed order and kept for the whole run.
#pragma once

class TMainForm;
class TEditorForm;
class TAboutForm;

extern TMainForm* MainForm;
extern TEditorForm* EditorForm;
extern TAboutForm* AboutForm;

// Creates the windows in their order (the main window first, the design surface inside it).
void CreateForms();
// Releases them in reverse order.
void DestroyForms();
