#pragma once
// The first step of a program's start in a package build: the user's folder.

namespace plat {

// Makes the user's folder the working directory and the program folder (enterUserFolder);
// when it cannot, says why on the standard error and in an error box and returns false, and
// the program must not start. True at once for a build that is no package.
bool startInUserFolder();

}  // namespace plat
