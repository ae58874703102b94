// A shared library with no functions.
