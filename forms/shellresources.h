#pragma once

// Registers the program's embedded pictures (they live in a static library) and the stand-ins for
// the Windows fonts that the forms name. The program and every test that shows the shell call this
// once; further calls do nothing.
void initShellResources();
