#pragma once

// Registers the program's embedded resources (pictures, translations). They live in a static
// library, so the program and every test that shows the shell call this once; further calls do
// nothing.
void initShellResources();
