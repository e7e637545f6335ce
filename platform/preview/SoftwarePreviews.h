#pragma once

// The wizard's previews show one photo or pattern at a time: software
// drawing is plenty for them, and it keeps OpenGL out of the wizard.
//
// The web engine otherwise makes an OpenGL context while the application
// object is built, long before any page needs one (with software OpenGL
// that is most of the start-up time), and its views draw through OpenGL, so
// the first preview forces the wizard's window to be destroyed and made
// again as an OpenGL window: it flickers, gets a new id, and the window
// manager places it anew.
//
// Call once, before the application object exists. It needs no part of the
// web engine: the engine may be loaded with the first preview, and it then
// takes the shared context set here (see MakeWebPreview, which chooses the
// software drawing before its first view).
void UseSoftwarePreviews();
