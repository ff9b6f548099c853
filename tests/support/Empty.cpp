// Keeps a test executable buildable while its folders are empty.
