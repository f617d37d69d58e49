#pragma once
// The user's language, as the platform's default language id would give it.

/// True when the user's locale is Japanese.
bool cvOsUserIsJapanese();
