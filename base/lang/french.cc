// French texts.
// The space before "?" and ":" is a no-break space (U+00A0), as French typography
// wants, so that a wrapped line never starts with the mark.
#include "base/lang/tables.h"

namespace {
const MessageText kTexts[] = {
    {"IDS_WIZARD_BACK", "< Précédent"},
    {"IDS_WIZARD_NEXT", "Suivant >"},
    {"IDS_WIZARD_FINISH", "Terminer"},
    {"IDS_WIZARD_CANCEL", "Annuler"},
    {"IDS_ACCEPT_CANCEL", "Voulez-vous vraiment annuler l'installation ?"},
    {"IDS_TITLE_INSTALLER", "Installation de la configuration"},
    {"IDS_PREPARECOPY", "Préparation de la copie..."},
    {"IDS_INSTALL_ERROR", "Erreur d'installation"},
    {"IDS_ERROR_NOSOURCE", "Fichier de distribution tavikv8.efd introuvable."},
    {"IDS_ERROR_NOTARGET",
     "L'installation des modèles dans le répertoire courant n'est pas prise en charge."},
    {"IDS_ERROR_NOSPACE", "Espace disque insuffisant dans le répertoire Temp."},
    {"IDS_CHOOSEDIR_FOLDER", "&Dossier :"},
    {"IDS_CHOOSEDIR_TITLE", "Choisir un répertoire"},
    {"IDR_MAINFRAME", "Installation de la configuration"},
    {"IDS_SETUP_EMPTYTARGET", "Indiquez un chemin valide vers le répertoire des modèles."},
    {"IDS_INSTALL_FINISH", "Copie terminée..."},
    {"IDS_ERROR_DAMAGEDSOURCE",
     "Le fichier de distribution tavikv8.efd est endommagé ou n'est pas destiné à ce programme "
     "d'installation."},
    {"IDS_DEFPRODUCT", "<Produit>"},
    {"IDS_DEFPROVIDER", "<Éditeur>"},
    {"IDS_SUCCESS_FINISH", "La configuration a été installée avec succès."},
    {"IDS_SUCCESS_OPENDESCR", "Ouvrir la description du paquet"},
    {"IDS_PROGRESS_START", "Copie des fichiers en cours..."},
    {"IDS_ERROR_FINISH",
     "Une erreur s'est produite pendant l'installation. L'installation a été annulée. Le "
     "répertoire des modèles n'a pas été modifié."},
    {"IDS_CANCEL_FINISH",
     "L'installation a été annulée. Le répertoire des modèles n'a pas été modifié."},
    {"IDS_BROWSE_SELDIR", "Répertoire sélectionné :"},
    {"IDS_BROWSE_OK", "Sélectionner"},
    {"IDS_BROWSE_CANCEL", "Annuler"},
    {"IDS_WELCOME_TITLE", "Bienvenue dans le programme d'installation du produit"},
    {"IDS_SETUP_EXISTEDTARGET",
     "Le répertoire d'installation contient des fichiers susceptibles d'être modifiés pendant "
     "l'installation. Voulez-vous continuer ?"},
    {"IDS_DESTINATION_PROMPT",
     "Indiquez le chemin du répertoire des modèles. Le programme d'installation installera les "
     "modèles et les fichiers de configuration dans le répertoire indiqué."},
    {"IDS_TEMPLATE_CATALOG", "Répertoire des modèles :"},
    {"IDS_INSTALL_ROLLBACK", "Annulation des modifications..."},
    {"IDS_ERROR_NAMECHARSET",
     "Un nom de fichier de la distribution tavikv8.efd ne peut pas être écrit exactement dans le "
     "codage de caractères des paramètres régionaux du système. Rien n'a été installé. Lancez le "
     "programme d'installation avec des paramètres régionaux UTF-8."},
    {"IDS_ERROR_KITCHECKSUM",
     "Le fichier de distribution tavikv8.efd est endommagé : il ne correspond pas à son fichier de "
     "somme de contrôle tavikv8.efd.sha256. Téléchargez à nouveau la distribution."},
    {"IDS_CONSOLE_NODISPLAY",
     "Impossible d'ouvrir un affichage ; l'installation continue dans le terminal."},
    {"IDS_CONSOLE_USAGE",
     "Utilisation : setup [usecwd] [-L<code>] [-S] [--console] [--target DIR]\n"
     "  usecwd        chercher tavikv8.efd dans le répertoire courant et non à côté du programme\n"
     "  -L<code>      langue de l'interface, par exemple -Lde\n"
     "  -S            installer sans poser de questions dans le répertoire proposé ou indiqué\n"
     "  --console     installer dans le terminal plutôt que dans la fenêtre\n"
     "  --target DIR  le répertoire des modèles où installer\n"
     "  --help        afficher cette aide\n"
     "  --version     afficher la version du programme\n"
     "Code de sortie d'une installation dans le terminal : 0 installé, 1 échec annulé, 2 non "
     "préparé (paquet, espace ou répertoire), 3 annulé par l'utilisateur."},
    {"IDS_CONSOLE_ACCEPT",
     "Appuyez sur Entrée pour accepter le répertoire proposé, ou saisissez-en un autre (Tab "
     "complète les noms)."},
    {"IDS_CONSOLE_YESNO", "o/n"},
    {"IDS_CONSOLE_WAITING", "La copie ne peut pas être interrompue ; attente de sa fin..."},
    {"IDS_CONSOLE_DESCRIPTION", "Description du paquet :"},
    {"IDS_INSTALL_KEPTBACKUP",
     "Les fichiers qui n'ont pas pu être remis en place sont conservés dans ce dossier :"},
    {"IDS_INSTALL_NOTAFILE",
     "Là où le kit installe un fichier, le répertoire des modèles contient un dossier ou un "
     "fichier spécial. Il n'a pas été modifié :"},
    {"IDS_INSTALL_BUSY",
     "Une autre installation dans ce répertoire des modèles est en cours. Réessayez lorsqu'elle "
     "sera terminée."},
    {"IDS_ERROR_TEMPWRITE",
     "Le kit de distribution n'a pas pu être décompressé : le répertoire temporaire n'est pas "
     "accessible en écriture ou manque d'espace libre :"},
    {"IDS_RECOVERY_DONE",
     "Une installation précédente a été interrompue. Ses modifications dans ce répertoire des "
     "modèles ont été annulées :"},
    {"IDS_RECOVERY_UNREADABLE",
     "Le journal d'une installation interrompue n'a pas pu être lu et a été laissé tel quel :"},
    {"IDS_CHECKSUM_DIRECTORY",
     "Le fichier de somme de contrôle de la distribution est un dossier, pas un fichier. "
     "Rien n'a été installé :"},
    {"IDS_CHECKSUM_SPECIAL",
     "Le fichier de somme de contrôle de la distribution est un tube, un périphérique ou un "
     "socket, pas un fichier. Rien n'a été installé :"},
    {"IDS_CHECKSUM_UNREADABLE",
     "Le fichier de somme de contrôle de la distribution ne peut pas être lu (droits "
     "insuffisants ou erreur de lecture). Rien n'a été installé :"},
    {"IDS_CHECKSUM_BROKENLINK",
     "Le fichier de somme de contrôle de la distribution est un lien symbolique qui ne mène "
     "à aucun fichier. Rien n'a été installé :"},
    {"IDS_CHECKSUM_EMPTY",
     "Le fichier de somme de contrôle de la distribution est vide. Rien n'a été installé :"},
    {"IDS_CHECKSUM_NOTSUM",
     "Le fichier de somme de contrôle de la distribution ne contient pas de ligne de somme "
     "de contrôle SHA-256. Rien n'a été installé :"},
};
}  // namespace

DEFINE_MESSAGE_TABLE(kFrenchTable, kTexts);
