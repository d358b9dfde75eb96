-- Role 1: three items (one entered without a quantity, one paid off in full
-- before the year and left out, one with arrears only), four bordereaux (land in
-- hectares, a yard in pieces, a quantity that is not a number, a building), and
-- arrears carried into 2026 on buildings and a credit larger than them on vehicles.
-- Role 2 has an item of its own that role 1 does not show.
INSERT INTO Gospodar (IDGOS, SATUL, ROL, NUMEP, TIP, NOTAX) VALUES (1, 'Deal', '1', 'Pop Ion', 'FIZICA', 'NU');
INSERT INTO Gospodar (IDGOS, SATUL, ROL, NUMEP, TIP, NOTAX) VALUES (2, 'Deal', '2', 'Pop Maria', 'FIZICA', 'NU');
INSERT INTO Datorii (IDDAT, IDGOS, DINDATA, SATUL, ROL, GRUPA, DENUM, DOCJUS, NR, SUMA, SUMA2, RESTINI, TIP, UM, CANT)
  VALUES (1, 1, '2026-01-01', 'Deal', '1', 'Salubritate', 'Salubritate', 'HCL 4', 4, 60, 60, 0, 'M', 'buc', 0);
INSERT INTO Datorii (IDDAT, IDGOS, DINDATA, SATUL, ROL, GRUPA, DENUM, SUMA, SUMA2, RESTINI, TIP, UM, CANT)
  VALUES (2, 1, '2025-05-01', 'Deal', '1', 'Iluminat', 'Iluminat', 0, 0, 0, 'M', 'buc', 1);
INSERT INTO Datorii (IDDAT, IDGOS, DINDATA, SATUL, ROL, GRUPA, DENUM, DOCJUS, NR, REST, SUMA2, RESTINI, TIP, UM, CANT)
  VALUES (3, 1, '2025-06-01', 'Deal', '1', 'Paza', 'Paza', 'Dispozitia 9', 9, 25, 0, 25, 'M', 'luni', 2.5);
INSERT INTO Datorii (IDDAT, IDGOS, DINDATA, SATUL, ROL, GRUPA, DENUM, SUMA, SUMA2, TIP, UM, CANT)
  VALUES (4, 2, '2026-01-01', 'Deal', '2', 'Salubritate', 'Salubritate', 60, 60, 'M', 'buc', 1);
INSERT INTO Debit (IDDEB, IDGOS, GRUPA, DOCJUS, NR, CATEG, DENUM, DINDATA, CAMP1, VAL1, SUMAINI, SUMAC)
  VALUES (1, 1, 'Impozit pe teren intravilan', 'Contract 17', 17, 'Cumparare', 'Teren arabil', '2026-02-10', 'SUPR', '0.25', 12, 12);
INSERT INTO Debit (IDDEB, IDGOS, GRUPA, DOCJUS, NR, CATEG, DENUM, DINDATA, CAMP1, VAL1, SUMAINI, SUMAC)
  VALUES (2, 1, 'Impozit pe teren intravilan', 'Contract 17', 17, 'Cumparare', 'Curti cu constructii', '2026-02-10', 'SUPR', '300', 5, 5);
INSERT INTO Debit (IDDEB, IDGOS, GRUPA, DOCJUS, NR, CATEG, DENUM, DINDATA, CAMP1, VAL1, SUMAINI, SUMAC)
  VALUES (3, 1, 'Impozit pe teren extravilan', 'Vanzare 3', 3, 'Vanzare', 'Fanete', '2026-03-01', 'SUPR', 'o parte', -4, -4);
INSERT INTO Debit (IDDEB, IDGOS, GRUPA, DOCJUS, NR, CATEG, DENUM, DINDATA, CAMP1, VAL1, SUMAINI, SUMAC)
  VALUES (4, 1, 'Impozit pe cladiri', 'Autorizatie 8', 8, 'Majorare', 'Anexa', '2026-02-20', 'SUPR', '1,5', 30, 30);
INSERT INTO SoldCalc (IDRES, IDGOS, SATUL, ROL, GRUPA, SUMA, REST, DATORI, DEPOZI, SCUTIRE, TIP)
  VALUES (1, 1, 'Deal', '1', 'Impozit pe cladiri', 100, 100, 150, 20, 0, 'M');
INSERT INTO SoldCalc (IDRES, IDGOS, SATUL, ROL, GRUPA, SUMA, REST, DATORI, DEPOZI, SCUTIRE, TIP)
  VALUES (2, 1, 'Deal', '1', 'Impozit pe teren intravilan', 10, 10, 50, 50, 0, 'M');
INSERT INTO SoldCalc (IDRES, IDGOS, SATUL, ROL, GRUPA, SUMA, REST, DATORI, DEPOZI, SCUTIRE, TIP)
  VALUES (3, 1, 'Deal', '1', 'Impozit pe mijloace de transport', 40, 40, 30, 80, 0, 'M');
INSERT INTO SoldCalc (IDRES, IDGOS, SATUL, ROL, GRUPA, SUMA, REST, DATORI, DEPOZI, SCUTIRE, TIP)
  VALUES (4, 2, 'Deal', '2', 'Impozit pe cladiri', 100, 100, 70, 0, 0, 'M');
