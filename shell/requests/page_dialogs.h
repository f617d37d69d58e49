// Dialogs about the page that is shown.
#pragma once

struct TCertList;
struct TResourceHandle;

/// Asks the user where to save the image, and writes the bytes that were downloaded.
void Shell_SaveImage(const TResourceHandle& image);
/// Shows the first certificate of the current window's chain.
void Shell_ShowCertificate(TCertList& chain);
