// The start's check of the configuration: Web.ini of the subsidiary, TovWeb/Database.ini and
// the working folder may be changed by their owner only, and a file that holds a password may
// be read by its owner only (the access word's rule). Anyone who could change them would
// choose the program run as ECM, the servers the passwords go to, or the database.
#pragma once

#include <string>
#include <vector>

namespace quorb {

class Env;
class Folders;

// Throws std::runtime_error naming the first file or folder that breaks the rule and the
// chmod that fixes it. Missing files and folders pass (the start reports them later).
void CheckConfigurationFiles(Env& env, const Folders& folders);

// Every file or folder that breaks the rule, each with the chmod that fixes it; with
// `with_access_word`, the product import's access word file too (a secret).
std::vector<std::string> ConfigurationFileProblems(Env& env, const Folders& folders,
                                                   bool with_access_word);

}  // namespace quorb
