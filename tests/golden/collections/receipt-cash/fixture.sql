-- A natural person with a building balance (arrears 50, penalties 5, this year's
-- tax 100 less a discount of 10) and a sanitation fee of 60; the office's identity.
INSERT INTO Gospodar (IDGOS, SATUL, ROL, NUMEP, CNP, STRADA, ADRESA, TIP, NOTAX)
  VALUES (1, 'Deal', '17', 'Pop Ion', '1960101123456', 'Unirii', 'nr. 12', 'FIZICA', 'NU');
INSERT INTO SoldCalc (IDRES, IDGOS, SATUL, ROL, GRUPA, SUMA, REST, REDUC, DATOR, MAJOR, TIP)
  VALUES (1, 1, 'Deal', '17', 'Impozit pe cladiri', 100, 100, 10, 50, 5, 'M');
INSERT INTO Datorii (IDDAT, IDGOS, DINDATA, SATUL, ROL, GRUPA, DENUM, DOCJUS, SUMA, SUMA2, TIP, UM, CANT)
  VALUES (1, 1, '2026-01-01', 'Deal', '17', 'Salubritate', 'Salubritate', 'HCL 5/2026', 60, 60, 'M', 'buc', 1);
UPDATE CODCL SET CODCLF = '21.A.' || IDCOD, CODCLJ = '21.B.' || IDCOD;
UPDATE Ini SET VALOARE = 'ARGES' WHERE FORMA = 'FORM4' AND NUME = 'JudetulLab';
UPDATE Ini SET VALOARE = 'Primaria comunei Deal' WHERE FORMA = 'FORM4' AND NUME = 'PrimariaLab';
UPDATE Ini SET VALOARE = '4318570' WHERE FORMA = 'FORM4' AND NUME = 'CUILab';
