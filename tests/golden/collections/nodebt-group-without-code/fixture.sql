-- Every group has both codes but "Paza", which has none for legal persons.
UPDATE CODCL SET CODCLF = '21.A.' || IDCOD, CODCLJ = '21.B.' || IDCOD;
UPDATE CODCL SET CODCLJ = '' WHERE GRUPA = 'Paza';
