// Where the warnings kept while objects were drawn meet the user, once the
// paint is over.
#pragma once

// Shows what TakePaintWarningsToShow gives: a missing definition by the
// not-found warning style, anything else in an OK box.
void ShowPaintWarnings();
